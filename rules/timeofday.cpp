// The clock that seeds each new game.
#include "timeofday.h"

#include <chrono>
#include <ctime>

namespace LibQuorvane {
namespace {
TimeOfDayFn currentClock = nullptr;
}

float SecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction
        = duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    return static_cast<float>(seconds);
}

TimeOfDayFn TimeOfDay()
{
    return currentClock ? currentClock : &SecondsSinceMidnight;
}

void SetTimeOfDay(TimeOfDayFn clock)
{
    currentClock = clock;
}

} // namespace LibQuorvane
