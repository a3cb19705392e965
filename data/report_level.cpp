// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_level.h"

namespace tessary {

namespace {

// Cuts the level out of a report line as a view into the caller's text, which must outlive the
// result.
constexpr std::string_view::size_type kLevelWidth = 5;

}  // namespace

std::optional<std::string_view> levelValue(std::string_view line)
{
    if (line.find(kLevelMarker) == std::string_view::npos)
        return std::nullopt;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return line.substr(0, kLevelWidth);
    // A colon at the very end gives an empty view: colon + 1 then equals the size, which substr
    // accepts.
    return line.substr(colon + 1, kLevelWidth);
}

}  // namespace tessary
