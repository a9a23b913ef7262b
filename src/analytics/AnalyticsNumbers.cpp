#include "analytics/AnalyticsNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crostic {

int RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Round-to-nearest-even is the floating point default; remainder() gives it without
    // depending on the current rounding mode.
    const double rounded = value - std::remainder(value, 1.0);
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace crostic
