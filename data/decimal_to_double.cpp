#include "decimal_to_double.h"

#include "exact_decimal.h"
#include "power_of_five_table.h"

#include <bit>
#include <cfloat>
#include <cstdint>

namespace tessary {

namespace {

using detail::LargestPowerOfFive;
using detail::PowersOfFive;
using detail::SmallestPowerOfFive;

constexpr int MantissaBits = 52;
constexpr int32_t InfinitePower = 0x7FF;
constexpr int32_t MinimumExponent = -1023;

// A double as its biased exponent field and its stored mantissa, plus whether the fast method
// could settle it.
struct BinaryResult {
    uint64_t mantissa = 0;
    int32_t power2 = 0;
    bool undecided = false;

    uint64_t bits() const { return mantissa | static_cast<uint64_t>(power2) << MantissaBits; }
    bool operator==(const BinaryResult&) const = default;
};

// floor(log2(10^q)) + 63, for q in the table's range.
inline int32_t binaryPower(int32_t q)
{
    return (((152170 + 65536) * q) >> 16) + 63;
}

// Eisel and Lemire's method: w × 10^q from one 64 × 128-bit product with a truncated power of
// five. For a w of up to 19 digits the product carries enough correct bits to round every case
// (Mushtak and Lemire proved it); the result is still marked undecided in the one pattern the
// original method could not rule out, and the exact method then settles it.
BinaryResult eiselLemire(int64_t q, uint64_t w)
{
    if (w == 0 || q < SmallestPowerOfFive)
        return {};
    if (q > LargestPowerOfFive)
        return {0, InfinitePower};

    const int leadingZeros = std::countl_zero(w);
    w <<= leadingZeros;
    const detail::PowerOfFive& power = PowersOfFive[q - SmallestPowerOfFive];
    const unsigned __int128 first = static_cast<unsigned __int128>(w) * power.high;
    uint64_t high = static_cast<uint64_t>(first >> 64);
    uint64_t low = static_cast<uint64_t>(first);
    // Only when the bits below the 55 that matter are all ones can the lower half of the power
    // carry into them.
    constexpr uint64_t PrecisionMask = ~uint64_t{0} >> (MantissaBits + 3);
    if ((high & PrecisionMask) == PrecisionMask) {
        const unsigned __int128 second = static_cast<unsigned __int128>(w) * power.low;
        const uint64_t secondHigh = static_cast<uint64_t>(second >> 64);
        low += secondHigh;
        if (secondHigh > low)
            ++high;
    }
    // For q in [-27, 55] the 128-bit power is exact or close enough that the product is too.
    const bool undecided = low == ~uint64_t{0} && (q < -27 || q > 55);

    const int upperBit = static_cast<int>(high >> 63);
    const int shift = upperBit + 64 - MantissaBits - 3;
    BinaryResult answer;
    answer.undecided = undecided;
    answer.mantissa = high >> shift;
    answer.power2 = binaryPower(static_cast<int32_t>(q)) + upperBit - leadingZeros - MinimumExponent;

    if (answer.power2 <= 0) {
        // Subnormal, or zero when more than 64 bits lie below the smallest exponent.
        if (-answer.power2 + 1 >= 64)
            return {0, 0, undecided};
        answer.mantissa >>= -answer.power2 + 1;
        // No exact halfway case is possible this far down, so rounding up on the dropped bit is
        // right.
        answer.mantissa += answer.mantissa & 1;
        answer.mantissa >>= 1;
        // Rounding can carry a subnormal into the smallest normal number.
        answer.power2 = answer.mantissa < (uint64_t{1} << MantissaBits) ? 0 : 1;
        answer.mantissa &= ~(uint64_t{1} << MantissaBits);
        return answer;
    }

    // A value exactly halfway between two doubles needs 5^q to fit 64 bits next to w, so it can
    // occur only for q in [-4, 23]; then the product shows it as nothing but zeros dropped below
    // the rounding bit, and it rounds to even instead of up.
    if (low <= 1 && q >= -4 && q <= 23 && (answer.mantissa & 3) == 1
        && (answer.mantissa << shift) == high)
        answer.mantissa &= ~uint64_t{1};

    answer.mantissa += answer.mantissa & 1;
    answer.mantissa >>= 1;
    if (answer.mantissa >= (uint64_t{2} << MantissaBits)) {
        answer.mantissa = uint64_t{1} << MantissaBits;
        ++answer.power2;
    }
    answer.mantissa &= ~(uint64_t{1} << MantissaBits);
    if (answer.power2 >= InfinitePower)
        return {0, InfinitePower, undecided};
    return answer;
}

// Clinger's fast path: when w fits the 53-bit mantissa and 10^|q| is itself a double, one
// correctly rounded multiplication or division gives the correctly rounded result.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
#if FLT_EVAL_METHOD == 0
constexpr bool DoubleArithmeticIsExact = true;
#else
constexpr bool DoubleArithmeticIsExact = false;  // wider intermediates would round twice
#endif

Conversion finish(uint64_t bits, bool negative)
{
    const bool overflow = bits >= (uint64_t{InfinitePower} << MantissaBits);
    const double magnitude = std::bit_cast<double>(bits);
    return {negative ? -magnitude : magnitude, overflow};
}

}  // namespace

Conversion decimalToDouble(const DecimalReal& real)
{
    const uint64_t w = real.significand;
    const int64_t q = real.exponent;

    // Zero digits give 0 whatever the exponent. Otherwise the exponent alone decides far out: a
    // significand of at most 19 digits times 10^q is above the largest double for q > 308 and
    // below half the smallest subnormal for q < -342. A written decimal exponent of 5120 or more
    // in magnitude is thus no special case: with at most 63 digits in a token, a nonzero value
    // beyond +5120 overflows and one beyond -5120 is ±0.0, which is the correctly rounded result.
    if (w == 0)
        return {real.negative ? -0.0 : 0.0, false};

    if (DoubleArithmeticIsExact && !real.truncated && w <= (uint64_t{1} << 53) && q >= -22
        && q <= 22) {
        double value = static_cast<double>(w);
        value = q < 0 ? value / ExactPowersOfTen[-q] : value * ExactPowersOfTen[q];
        return {real.negative ? -value : value, false};
    }

    const BinaryResult result = eiselLemire(q, w);
    if (!real.truncated) {
        if (!result.undecided)
            return finish(result.bits(), real.negative);
    } else {
        // The digits left out put the value strictly between w and w + 1 (times 10^q); when both
        // ends round alike, so does everything between them.
        const BinaryResult upper = eiselLemire(q, w + 1);
        if (!result.undecided && result == upper)
            return finish(result.bits(), real.negative);
    }
    return finish(nearestDoubleBits(real, result.bits()), real.negative);
}

}  // namespace tessary
