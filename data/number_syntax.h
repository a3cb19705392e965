// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax of the numbers in matrix text: integers (decimal or $ hexadecimal) for the header,
// decimal reals for the values. A real is only checked and taken apart here; real_conversion.h
// turns it into a double.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessary {

// Decimal: optional sign, digits, value within int32. Hexadecimal: '$', hex digits, at most 8 of
// them significant, taken as a 32-bit two's-complement number. Nothing else.
std::optional<int32_t> parseInteger(std::string_view token);

// A real number as written: ±(integer digits).(fraction digits) × 10^writtenExponent. The views
// point into the token.
struct DecimalReal {
    bool negative = false;
    std::string_view integerDigits;   // as written, leading zeros included
    std::string_view fractionDigits;  // as written
    int64_t writtenExponent = 0;      // saturated far beyond any value a double can tell apart
};

// Optional sign; optional integer digits; optionally '.' and optional fraction digits; optionally
// E or e, optional sign and at least one digit. The token must not end right after the sign, the
// point, the E or the exponent's sign. Without an exponent at least one digit is needed (a token
// of sign and point only ends after one of them).
std::optional<DecimalReal> parseReal(std::string_view token);

}  // namespace tessary
