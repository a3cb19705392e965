// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a real token must give exactly what the C library's correctly rounded strtod gives, for
// every decimal exponent of the double range and for the values closest to rounding ties: a check
// that our syntax and the library's conversion are put together right.
#include "data/real_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Checks one token against strtod; an overflow must be where strtod gives infinity.
void expectSameAsStrtod(const std::string& token)
{
    const auto converted = tessary::readReal(token);
    ASSERT_TRUE(converted.has_value()) << token;
    const double expected = std::strtod(token.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<uint64_t>(converted->value), std::bit_cast<uint64_t>(expected))
        << token << " read as " << converted->value << ", strtod gives " << expected;
    ASSERT_EQ(converted->overflow, std::isinf(expected)) << token;
}

// Digits with a point somewhere (or none), and an exponent that puts the value's decimal
// exponent at `scale`: ±d.ddd × 10^scale.
std::string randomToken(std::mt19937_64& random, int scale)
{
    std::uniform_int_distribution<int> digitCount(1, 45);
    std::uniform_int_distribution<int> digit(0, 9);
    const int count = digitCount(random);
    std::string digits;
    digits += static_cast<char>('1' + random() % 9);
    for (int i = 1; i < count; ++i)
        digits += static_cast<char>('0' + digit(random));
    const int point = static_cast<int>(random() % (count + 1));  // digits before the point

    std::string token = random() % 2 ? "-" : "";
    token += digits.substr(0, point);
    if (point < count || random() % 4 == 0)
        token += "." + digits.substr(point);
    // The first digit's place is point - 1; move it to `scale`.
    token += (random() % 2 ? "E" : "e") + std::to_string(scale - (point - 1));
    return token;
}

}  // namespace

TEST(ConversionExactness, MatchesStrtodAcrossTheWholeExponentRange)
{
    std::mt19937_64 random(20261215);
    // Every decimal exponent from below the smallest subnormal to beyond the largest double.
    for (int scale = -345; scale <= 310; ++scale) {
        for (int i = 0; i < 1500; ++i)
            expectSameAsStrtod(randomToken(random, scale));
        if (HasFatalFailure())
            return;
    }
}

TEST(ConversionExactness, MatchesStrtodNextToRoundingTies)
{
    // The point halfway between a double and the next one up is exact in long double (64-bit
    // mantissa, wider exponent range). Printing it with 17 to 62 significant digits gives
    // decimals at or right next to the tie, which is where the rounding of a conversion is
    // decided by its last bits.
    static_assert(std::numeric_limits<long double>::digits >= 64);
    std::mt19937_64 random(42);
    std::uniform_int_distribution<int> digits(16, 61);
    char text[128];
    for (int i = 0; i < 300'000; ++i) {
        // Random bit patterns of positive finite doubles, a fifth of them subnormal.
        uint64_t bits = random() & ((uint64_t{1} << 63) - 1);
        if (i % 5 == 0)
            bits &= (uint64_t{1} << 52) - 1;
        if (bits >= 0x7FEF'FFFF'FFFF'FFFFu)
            continue;
        const long double below = std::bit_cast<double>(bits);
        const long double above = std::bit_cast<double>(bits + 1);
        const long double halfway = below + (above - below) / 2;
        std::snprintf(text, sizeof text, "%.*Le", digits(random), halfway);
        expectSameAsStrtod(text);
        if (HasFatalFailure())
            return;
    }
}
