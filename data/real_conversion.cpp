// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_conversion.h"

#include "number_syntax.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tessary {

namespace {

// The decimal place of the leading nonzero digit: 0 for the units, negative below them. For the
// value 0 the answer is meaningless.
int64_t leadingDigitPlace(const DecimalReal& real)
{
    const std::size_t inInteger = real.integerDigits.find_first_not_of('0');
    if (inInteger != std::string_view::npos)
        return static_cast<int64_t>(real.integerDigits.size() - inInteger - 1) + real.writtenExponent;
    const std::size_t inFraction = real.fractionDigits.find_first_not_of('0');
    return -static_cast<int64_t>(inFraction + 1) + real.writtenExponent;
}

// A token that parseReal accepted, taken from its parts where from_chars cannot take it whole.
Conversion convertAccepted(std::string_view token, const DecimalReal& real, const char* first)
{
    const double zero = real.negative ? -0.0 : 0.0;
    // from_chars wants at least one digit; "E5" and ".e3" are 0 by our rules.
    if (real.integerDigits.empty() && real.fractionDigits.empty())
        return {zero, false};

    const char* const end = token.data() + token.size();
    double value;
    const std::from_chars_result result = std::from_chars(first, end, value);
    if (result.ptr != end)
        std::abort();  // the two syntaxes would differ on a token with digits: none gets here
    if (result.ec == std::errc())
        return {value, false};

    // Out of range, leaving `value` unset: above the largest double or below half the smallest
    // subnormal. The first is beyond 10^308, the second under 10^-323, so where the leading digit
    // stands tells them apart.
    if (leadingDigitPlace(real) > 0) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        return {real.negative ? -kInfinity : kInfinity, true};
    }
    return {zero, false};
}

}  // namespace

std::optional<Conversion> readReal(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    // from_chars takes a minus sign only. A '+' before a '-' stays, so that from_chars refuses
    // the token as we do.
    const char* const first = token.data() + (token.size() > 1 && token[0] == '+' && token[1] != '-');
    const char* const end = token.data() + token.size();

    // Nearly every token is one that from_chars reads whole, in range, and ends in a digit. Its
    // syntax then is ours: ending in a digit rules out "5.", "inf" and "nan(...)", the only
    // tokens it reads whole that we do not; what remains is an optional '-', digits with an
    // optional point, an optional exponent. So this one pass both checks and converts it.
    double value;
    const std::from_chars_result result = std::from_chars(first, end, value);
    if (result.ec == std::errc() && result.ptr == end
        && static_cast<unsigned char>(end[-1] - '0') < 10)
        return Conversion{value, false};

    // The rest by our syntax: no digits in front of an exponent, out of range, or invalid.
    const std::optional<DecimalReal> real = parseReal(token);
    if (!real)
        return std::nullopt;
    return convertAccepted(token, *real, first);
}

}  // namespace tessary
