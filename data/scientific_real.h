// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form a simulation writes every value in, "-1.23456789012345E-03": an optional '-', one
// digit, a point, fraction digits and an exponent. Taken apart with fixed steps rather than by a
// general number parser, which is most of the time of reading a data file, and converted with
// fast_float's own steps: Clinger's exact product for short mantissas and small exponents,
// Eisel-Lemire otherwise. Anything else, and the rare value that needs more than Eisel-Lemire,
// is left to the general way, so the value is always the one readReal gives.
#pragma once

#include <fast_float/fast_float.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessary {

// Bytes readScientificReal may look at from its first one: the longest form it takes is 28
// bytes; the rest covers its eight-byte loads.
inline constexpr std::size_t kScientificRealReach = 32;

namespace scientific_real_detail {

inline uint64_t loadEight(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether all eight bytes of a little-endian word are '0'..'9', and their value: fast_float's
// own eight-digit steps.
inline bool isEightDigits(uint64_t word)
{
    return (((word + 0x4646464646464646) | (word - 0x3030303030303030)) & 0x8080808080808080) == 0;
}

inline uint32_t eightDigitsValue(uint64_t word)
{
    constexpr uint64_t mask = 0x000000FF000000FF;
    constexpr uint64_t mul1 = 0x000F424000000064;  // 100 + (1000000 << 32)
    constexpr uint64_t mul2 = 0x0000271000000001;  // 1 + (10000 << 32)
    word -= 0x3030303030303030;
    word = (word * 10) + (word >> 8);
    return static_cast<uint32_t>((((word & mask) * mul1) + (((word >> 16) & mask) * mul2)) >> 32);
}

inline bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

}  // namespace scientific_real_detail

// Reads the form from `first`, which has at least kScientificRealReach bytes behind it: an
// optional '-', one digit, '.', up to 18 fraction digits, 'E' or 'e', an optional sign and one to
// four exponent digits. Returns where the form ends, having set `value`; the caller checks that
// the token ends there. Nothing (and `value` untouched) when the bytes are not in this form or
// the conversion needs the long way. The exact product assumes rounding to nearest, the mode the
// program never leaves.
inline const char* readScientificReal(const char* first, double& value)
{
    using namespace scientific_real_detail;
    if constexpr (std::endian::native != std::endian::little)
        return nullptr;

    const char* p = first;
    const bool negative = *p == '-';
    p += negative;
    if (!isDigit(p[0]) || p[1] != '.')
        return nullptr;
    uint64_t mantissa = static_cast<uint64_t>(p[0] - '0');
    p += 2;

    // Simulations write 14 to 16 fraction digits: two eight-digit steps and a few single ones.
    const char* const fraction = p;
    if (const uint64_t word = loadEight(p); isEightDigits(word)) {
        mantissa = mantissa * 100000000 + eightDigitsValue(word);
        p += 8;
        if (const uint64_t next = loadEight(p); isEightDigits(next)) {
            mantissa = mantissa * 100000000 + eightDigitsValue(next);
            p += 8;
        }
    }
    while (isDigit(*p)) {
        // With one more, 20 digits could overflow the 64-bit mantissa.
        if (p - fraction == 18)
            return nullptr;
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        ++p;
    }
    const int64_t fractionDigits = p - fraction;

    if ((*p | 0x20) != 'e')
        return nullptr;
    ++p;
    const bool negativeExponent = *p == '-';
    p += negativeExponent || *p == '+';
    if (!isDigit(*p))
        return nullptr;
    // The digits are counted, not their value: leading zeros must not carry the reading beyond
    // its reach.
    const char* const exponentDigits = p;
    int64_t exponent = *p++ - '0';
    while (isDigit(*p)) {
        if (p - exponentDigits == 4)
            return nullptr;
        exponent = exponent * 10 + (*p++ - '0');
    }
    exponent = (negativeExponent ? -exponent : exponent) - fractionDigits;

    using Double = fast_float::binary_format<double>;
    if (mantissa <= Double::max_mantissa_fast_path() && exponent >= Double::min_exponent_fast_path()
        && exponent <= Double::max_exponent_fast_path()) {
        double magnitude = static_cast<double>(mantissa);
        magnitude = exponent < 0 ? magnitude / Double::exact_power_of_ten(-exponent)
                                 : magnitude * Double::exact_power_of_ten(exponent);
        value = negative ? -magnitude : magnitude;
        return p;
    }
    const fast_float::adjusted_mantissa rounded = fast_float::compute_float<Double>(exponent, mantissa);
    if (rounded.power2 < 0)
        return nullptr;  // too close to a tie between two doubles to tell this way
    fast_float::to_float(negative, rounded, value);
    return p;
}

}  // namespace tessary
