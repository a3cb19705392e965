// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The common case of reading a real, in one pass for a reader that does not know yet where the
// token ends. Inline: the matrix reader calls it once per value.
#pragma once

#include "real_conversion.h"
#include "scientific_real.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

namespace tessary {

struct LeadingReal {
    Conversion conversion;
    std::size_t length;  // where the real ends in the bytes
};

// A real at the front of `bytes`, converted: an optional '-' or '+', digits with an optional
// point, an optional exponent, ending in a digit. When the byte after it does not end the token,
// the token as a whole is something else, for readReal to judge. Nothing when there is no such
// real; readReal then judges the token too.
inline std::optional<LeadingReal> readLeadingReal(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    double value;
    // Nearly every value of a data file is in the form a simulation writes.
    if (bytes.size() >= kScientificRealReach)
        if (const char* const end = readScientificReal(bytes.data(), value))
            return LeadingReal{{value, std::isinf(value)}, static_cast<std::size_t>(end - bytes.data())};
    // fast_float takes a minus sign only. A '+' before a '-' stays, so that it refuses the token
    // as we do.
    const char* const first = bytes.data() + (bytes.size() > 1 && bytes[0] == '+' && bytes[1] != '-');
    const char* const end = bytes.data() + bytes.size();
    const fast_float::from_chars_result result = fast_float::from_chars(first, end, value);
    // Ending in a digit rules out "5.", "inf" and "nan(...)", the only numbers it reads that we do
    // not; what remains is our syntax. Beyond the double range the value is ±infinity or ±0.0,
    // with or without an out-of-range code depending on the library's version.
    if ((result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        || static_cast<unsigned char>(result.ptr[-1] - '0') >= 10)
        return std::nullopt;
    return LeadingReal{{value, std::isinf(value)}, static_cast<std::size_t>(result.ptr - bytes.data())};
}

}  // namespace tessary
