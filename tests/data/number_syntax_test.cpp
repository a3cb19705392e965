// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tokens as the reader sees them, through syntax and conversion.
#include "data/number_syntax.h"
#include "data/real_conversion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>

using tessary::parseInteger;
using tessary::parseReal;
using tessary::readReal;

// parseInteger gives an empty optional both for a malformed token and for a number outside 32
// bits, so the table does not tell the two apart.
TEST(IntegerToken, ReadsDecimalAndDollarHexadecimal)
{
    // Decimal is held to the signed range, and -2147483648 is accepted though 2147483648 is not,
    // so the sign counts in the range check. Dollar hexadecimal may fill all 32 bits and is then
    // taken as two's complement, $ffffffff as -1; $100000000 needs a 33rd bit. Leading zeros do
    // not count towards either limit, and a sign before the dollar is refused.
    const struct {
        const char* token;
        std::optional<int32_t> value;
    } cases[] = {
        {"8192", 8192},
        {"+8192", 8192},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999999999999", std::nullopt},
        {"00000000000000000000000000008192", 8192},
        {"0", 0},
        {"-0", 0},
        {"$2000", 8192},
        {"$ffffffff", -1},
        {"$80000000", INT32_MIN},
        {"$0000000000000000000000007FFFFFFF", INT32_MAX},
        {"$100000000", std::nullopt},
        {"$aBcD", 0xabcd},
        {"-$10", std::nullopt},
        {"+$10", std::nullopt},
        {"$", std::nullopt},
        {"$g", std::nullopt},
        {"$1$", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"12,5", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInteger(c.token), c.value) << "token " << c.token;
}

namespace {

// What readReal reports: a value, an empty result, or a result with its overflow flag set.
// Underflow is not an outcome of its own: 1e-400 counts as a Value of 0.0.
enum class Outcome { Value, Invalid, Overflow };

struct RealCase {
    const char* token;
    Outcome outcome;
    // Compared for Outcome::Value only; the other rows leave it at 0.0.
    double value = 0.0;
};

// The smallest positive double, 2^-1074, with only the lowest mantissa bit set.
constexpr double kSubnormal = 4.9406564584124654e-324;

}  // namespace

TEST(RealToken, ReadsAsTheNearestDouble)
{
    // A point must be followed by a digit or an exponent: 1.E3 is a number, 5. is not. An exponent
    // may stand without digits before it and then scales zero, so E5 is 0.0 and -E5 is -0.0. The
    // exponent alone does not decide overflow: 0e999999999999999999999999 stays 0.0, while the
    // long token ending in e300 overflows through its digits. 9007199254740993 is 2^53 + 1,
    // halfway between the doubles ending in 992 and 994; the even mantissa is that of 992, and by
    // the same rule 995 goes up to 996.
    const RealCase cases[] = {
        {"1.5E3", Outcome::Value, 1500.0},
        {"-2.5e-3", Outcome::Value, -0.0025},
        {".5", Outcome::Value, 0.5},
        {"+.5", Outcome::Value, 0.5},
        {"1.E3", Outcome::Value, 1000.0},
        {"7", Outcome::Value, 7.0},
        {"E5", Outcome::Value, 0.0},
        {".E3", Outcome::Value, 0.0},
        {"-E5", Outcome::Value, -0.0},
        {"-0", Outcome::Value, -0.0},
        {"0e999999999999999999999999", Outcome::Value, 0.0},
        {"5.", Outcome::Invalid},
        {".", Outcome::Invalid},
        {"+.", Outcome::Invalid},
        {"+", Outcome::Invalid},
        {"-", Outcome::Invalid},
        {"1E", Outcome::Invalid},
        {"1E+", Outcome::Invalid},
        {"E", Outcome::Invalid},
        {"1,5", Outcome::Invalid},
        {"NaN", Outcome::Invalid},
        {"inf", Outcome::Invalid},
        {"0x10", Outcome::Invalid},
        {"1.5.3", Outcome::Invalid},
        {"1e5e5", Outcome::Invalid},
        {"1e5.5", Outcome::Invalid},
        {"--1", Outcome::Invalid},
        {"+-1", Outcome::Invalid},
        {"-+1", Outcome::Invalid},
        {"-5.", Outcome::Invalid},
        {"-inf", Outcome::Invalid},
        {"Infinity", Outcome::Invalid},
        {"nan(1)", Outcome::Invalid},
        {"1e", Outcome::Invalid},
        {"1e-", Outcome::Invalid},
        {"1E400", Outcome::Overflow},
        {"-1E400", Outcome::Overflow},
        {"1e5120", Outcome::Overflow},
        {"1E99999999999999999999999999999999", Outcome::Overflow},
        {"+1E400", Outcome::Overflow},
        {"1000000000000000000000000000000000000000000000000000000e300", Outcome::Overflow},
        {"1e-5120", Outcome::Value, 0.0},
        {"+1e-400", Outcome::Value, 0.0},
        {"-0.000000000000000000000000000000000000000000000000001e-300", Outcome::Value, -0.0},
        {"-1e-400", Outcome::Value, -0.0},
        {"1E-99999999999999999999999999999999", Outcome::Value, 0.0},
        // The ends of the double range: the largest finite value and where rounding tips over
        // to infinity, the smallest normal and subnormal values and half of the latter.
        {"1.7976931348623157e308", Outcome::Value, DBL_MAX},
        {"1.7976931348623158e308", Outcome::Value, DBL_MAX},
        {"1.797693134862315807937289714053e308", Outcome::Value, DBL_MAX},
        {"1.797693134862315807937289714054e308", Outcome::Overflow},
        {"2.2250738585072014e-308", Outcome::Value, DBL_MIN},
        {"2.2250738585072011e-308", Outcome::Value, 2.2250738585072009e-308},
        {"4.9406564584124654e-324", Outcome::Value, kSubnormal},
        {"2.4703282292062327e-324", Outcome::Value, 0.0},
        {"2.4703282292062328e-324", Outcome::Value, kSubnormal},
        // Exact ties go to the even mantissa; a trailing digit past the 19th tips them.
        {"9007199254740993", Outcome::Value, 9007199254740992.0},
        {"9007199254740995", Outcome::Value, 9007199254740996.0},
        {"9007199254740993.000000000000000000000000001", Outcome::Value, 9007199254740994.0},
        {"9007199254740992.999999999999999999999999999", Outcome::Value, 9007199254740992.0},
        {"123456789012345678901234567890", Outcome::Value, 1.2345678901234568e29},
        {"0.000000000000000000000000000000000000000000000000000000000001", Outcome::Value, 1e-60},
        {"-1.2345678901234567E-003", Outcome::Value, -1.2345678901234567e-3},
        {"0.1", Outcome::Value, 0.1},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.token);
        const auto converted = readReal(c.token);
        // The syntax stage has the last word on which tokens are numbers.
        EXPECT_EQ(parseReal(c.token).has_value(), c.outcome != Outcome::Invalid);
        if (c.outcome == Outcome::Invalid) {
            EXPECT_FALSE(converted.has_value());
            continue;
        }
        // The checks below dereference the result, so a missing one has to stop the test; the
        // remaining tokens then go unchecked.
        ASSERT_TRUE(converted.has_value());
        // Checked both ways: a token that underflows to zero, such as 1e-5120, must leave the flag
        // clear.
        EXPECT_EQ(converted->overflow, c.outcome == Outcome::Overflow);
        // The value that comes with an overflow is not compared here;
        // conversion_exactness_test.cpp holds it to the infinity strtod gives.
        if (c.outcome == Outcome::Value) {  // bit for bit, so that -0.0 differs from 0.0
            EXPECT_EQ(std::bit_cast<uint64_t>(converted->value), std::bit_cast<uint64_t>(c.value))
                << converted->value << " instead of " << c.value;
        }
    }
}
