// The clock that seeds each new game.
#include "timeofday.h"

#include <chrono>
#include <ctime>

namespace LibQuorvane {
namespace {
TimeOfDayFn currentClock = nullptr;

// The local calendar time of t. std::localtime shares one buffer between threads, so each
// platform's re-entrant form is used: localtime_s on Windows (MSVC and MinGW, which swap the
// arguments of C11's function of that name), localtime_r everywhere else.
std::tm LocalTime(std::time_t t)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    return local;
}
} // namespace

float SecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const std::tm local = LocalTime(t);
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
