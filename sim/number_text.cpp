// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

std::string exactText(double value)
{
    // The conversion would otherwise write inf or nan without reporting an error.
    if (!std::isfinite(value))
        throw std::invalid_argument("a data file can hold only finite numbers");
    // The longest result has 24 characters, so the conversion cannot run out of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    return std::string(buffer, result.ptr);
}

std::string fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("cannot print a value that is not finite");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fixed notation writes out every digit: 1e100 needs 101 of them and does not fit the buffer.
    if (result.ec != std::errc())
        throw std::invalid_argument("value too large to print");
    // With one decimal, -0.04 arrives as -0.0 and leaves as 0.0, while -0.06 gives -0.1 and keeps
    // its sign.
    std::string text(buffer, result.ptr);
    // A value that rounds to zero prints without its minus sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

}  // namespace tessary::sim
