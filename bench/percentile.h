// The p-th fraction of a set of timings, nearest rank: 0.5 is the median, 0.99 the p99.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::lround(p * double(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}
