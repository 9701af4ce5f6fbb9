#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

// Conversions of numbers read from files and stores, where a plain cast of a value out of
// the target's range would be undefined behaviour.

// double -> signed integer: NaN gives `fallback`; a value beyond the type's range gives
// its end.
template <typename Int>
Int saturatingCast(double value, Int fallback = 0) {
    static_assert(std::is_signed_v<Int>);
    // Both ends are exact as doubles; the top one is one past the largest value.
    constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double kHighExclusive = -kLow;
    if (std::isnan(value)) {
        return fallback;
    }
    if (value < kLow) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= kHighExclusive) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

// double -> float: a value beyond the float range gives infinity of its sign.
inline float saturatingFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -kLargest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

}  // namespace engine
