// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The level line of a report: the line that carries the demo's A-weighted sound pressure level.
#pragma once

#include <optional>
#include <string_view>

namespace tessary {

// Marks a level line wherever it stands in the line; matched case for case.
inline constexpr std::string_view kLevelMarker = "SPL(A)";

// The level a level line carries: up to five characters after the line's first colon, wherever
// that colon stands, or the line's first five characters when it has no colon. Taken as they
// stand, blanks and all. Nothing for a line that is no level line.
std::optional<std::string_view> levelValue(std::string_view line);

}  // namespace tessary
