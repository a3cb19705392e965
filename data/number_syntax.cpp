// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_syntax.h"

namespace tessary {

namespace {

inline bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

inline int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

std::optional<int32_t> parseHexadecimal(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    uint32_t value = 0;
    int significant = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (value == 0 && digit == 0)
            continue;
        if (++significant > 8)
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

// Exponents are saturated here: a real token has at most 64 bytes, so once the written exponent
// passes this bound, any nonzero value is far beyond the double range either way.
constexpr int64_t kExponentSaturation = 1'000'000'000;

// The run of digits that starts at p.
inline std::string_view digitRun(const char*& p, const char* end)
{
    const char* const begin = p;
    while (p != end && isDigit(*p))
        ++p;
    return {begin, static_cast<std::size_t>(p - begin)};
}

}  // namespace

std::optional<int32_t> parseInteger(std::string_view token)
{
    if (!token.empty() && token.front() == '$')
        return parseHexadecimal(token.substr(1));

    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    if (token.empty())
        return std::nullopt;
    // The magnitude stops growing past 2^31, so 31 more digits cannot overflow it.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (const char c : token) {
        if (!isDigit(c))
            return std::nullopt;
        if (magnitude <= kLimit)
            magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > (negative ? kLimit : kLimit - 1))
        return std::nullopt;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::optional<DecimalReal> parseReal(std::string_view token)
{
    DecimalReal real;
    const char* p = token.data();
    const char* const end = p + token.size();

    // Without a branch: signs come in no predictable order.
    if (p != end) {
        real.negative = *p == '-';
        p += *p == '-' || *p == '+';
    }

    real.integerDigits = digitRun(p, end);
    if (p != end && *p == '.') {
        ++p;
        real.fractionDigits = digitRun(p, end);
        if (p == end && real.fractionDigits.empty())
            return std::nullopt;  // "5." and "."
    }
    const bool sawDigits = !real.integerDigits.empty() || !real.fractionDigits.empty();

    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        if (p == end)
            return std::nullopt;
        int64_t exponent = 0;
        while (p != end && isDigit(*p)) {
            if (exponent < kExponentSaturation)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (p != end)
            return std::nullopt;
        real.writtenExponent = negativeExponent ? -exponent : exponent;
        // Both digit runs may be empty in front of an exponent: the number is then 0.
    } else if (p != end || !sawDigits) {
        return std::nullopt;
    }
    return real;
}

}  // namespace tessary
