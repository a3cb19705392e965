// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-step reading of the form simulations write must take exactly that form and give
// exactly the double the general way gives, which is strtod's.
#include "data/leading_real.h"
#include "data/real_conversion.h"
#include "data/scientific_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The token with a separator and enough bytes behind it, as it lies in the reader's buffer.
std::string inBuffer(const std::string& token)
{
    return token + std::string(tessary::kScientificRealReach, ' ');
}

struct FormCase {
    const char* token;
    bool taken;  // false: left to the general way
};

TEST(ScientificReal, TakesTheWrittenFormAndLeavesTheRest)
{
    const FormCase cases[] = {
        {"1.5E3", true},
        {"-1.234567890123456E-03", true},
        {"7.00000000000000E+00", true},
        {"-0.0E0", true},
        {"5.E3", true},
        {"1.5e-7", true},
        {"9.999999999999999999E307", true},  // 19 digits, the most the mantissa holds
        {"1.7976931348623157E308", true},    // the largest double
        {"1.8E308", true},                   // beyond it: infinity
        {"4.9406564584124654E-324", true},   // the smallest subnormal
        {"2.4E-324", true},                  // below half of it: zero
        {"1.0E9999", true},
        {"1.0E-9999", true},
        {"15.0E1", false},  // two integer digits
        {"1.5", false},     // no exponent
        {"+1.5E3", false},
        {"-.5E3", false},
        {"1.5E", false},
        {"1.5E-", false},
        {"1.0E10000", false},                          // five exponent digits
        {"2.4e00000000000000000000000000000", false},  // counted, though their value is 0
        {"1.2345678901234567890E3", false},            // 20 digits
        {"1,5E3", false},
        {"", false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.token);
        const std::string bytes = inBuffer(c.token);
        double value = 42.0;
        const char* const end = tessary::readScientificReal(bytes.data(), value);
        ASSERT_EQ(end != nullptr, c.taken);
        if (!end) {
            EXPECT_EQ(value, 42.0);
            continue;
        }
        EXPECT_EQ(end - bytes.data(), static_cast<std::ptrdiff_t>(std::string(c.token).size()));
        const auto general = tessary::readReal(c.token);
        ASSERT_TRUE(general.has_value());
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(general->value));
    }
}

// Random doubles over the whole range written in the form with 0 to 18 fraction digits, and
// values a hair either side of ties between neighbouring doubles, through the reader's entry
// point: the value is strtod's to the bit, and the whole token is taken.
TEST(ScientificReal, MatchesStrtodOverTheWholeRange)
{
    std::mt19937_64 random(20261216);
    char token[64];
    for (int i = 0; i < 200000; ++i) {
        double x;
        do
            x = std::bit_cast<double>(random());
        while (!std::isfinite(x));
        if (i % 2 == 1) {
            // Midway between x and its neighbour, written to 17 or 18 fraction digits: the
            // digits end just short of or past the tie.
            x = x / 2 + std::nextafter(x, INFINITY) / 2;
        }
        const int fractionDigits = static_cast<int>(random() % 19);
        std::snprintf(token, sizeof token, "%.*E", i % 2 == 1 ? 17 + fractionDigits % 2 : fractionDigits, x);

        const std::string bytes = inBuffer(token);
        const auto leading = tessary::readLeadingReal(bytes);
        ASSERT_TRUE(leading.has_value()) << token;
        ASSERT_EQ(leading->length, std::string(token).size()) << token;
        const double expected = std::strtod(token, nullptr);
        ASSERT_EQ(std::bit_cast<uint64_t>(leading->conversion.value), std::bit_cast<uint64_t>(expected))
            << token << " read as " << leading->conversion.value << ", strtod gives " << expected;
        ASSERT_EQ(leading->conversion.overflow, std::isinf(expected)) << token;
    }
}

}  // namespace
