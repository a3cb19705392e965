// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_conversion.h"

#include "leading_real.h"
#include "number_syntax.h"

#include <cstdlib>

namespace tessary {

std::optional<Conversion> readReal(std::string_view token)
{
    if (const auto leading = readLeadingReal(token); leading && leading->length == token.size())
        return leading->conversion;

    // The rest by our syntax: tokens with no digits in front of an exponent, which are 0, and
    // invalid ones.
    const std::optional<DecimalReal> real = parseReal(token);
    if (!real)
        return std::nullopt;
    if (!real->integerDigits.empty() || !real->fractionDigits.empty())
        std::abort();  // the two syntaxes would differ on a token with digits: none gets here
    return Conversion{real->negative ? -0.0 : 0.0, false};
}

}  // namespace tessary
