// A time of day the tests choose, so that new games are repeatable.
#pragma once

#include "timeofday.h"

namespace QuorvaneTest {

inline float fixedSeconds = 0.0f;

inline float fixedTimeOfDay()
{
    return fixedSeconds;
}

// Pins NewGame's clock for the life of the object.
class FixedClock {
public:
    explicit FixedClock(float seconds)
    {
        fixedSeconds = seconds;
        LibQuorvane::SetTimeOfDay(&fixedTimeOfDay);
    }
    ~FixedClock() { LibQuorvane::SetTimeOfDay(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(float seconds) { fixedSeconds = seconds; }
};

} // namespace QuorvaneTest
