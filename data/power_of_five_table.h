// 128-bit approximations of the powers of five that the decimal-to-binary conversion multiplies by.
#pragma once

#include <cstdint>

namespace tessary::detail {

// Below 10^-342 every significand of up to 19 digits gives a value under half the smallest
// subnormal double (0.0); above 10^308 any nonzero one overflows.
constexpr int SmallestPowerOfFive = -342;
constexpr int LargestPowerOfFive = 308;

struct PowerOfFive {
    uint64_t high;
    uint64_t low;
};

extern const PowerOfFive PowersOfFive[LargestPowerOfFive - SmallestPowerOfFive + 1];

}  // namespace tessary::detail
