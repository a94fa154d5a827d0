// Order statistics of a set of timings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The p-th fraction, nearest rank: 0.5 is the middle value, 0.99 the p99.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::lround(p * double(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

// The middle value, or the mean of the two middle values of an even count.
template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
