// CLOCK_MONOTONIC in nanoseconds: the clock the start-up launcher and its probes share.
#pragma once

#include <cstdint>
#include <ctime>

inline std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
