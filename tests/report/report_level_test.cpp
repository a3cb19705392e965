// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/report_level.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tessary {
namespace {

// Checks levelValue() against a table of report lines, each with the text expected from it. A
// `level` of nullopt means the line is no level line, which differs from an empty level, found but
// with nothing after its colon.
struct LevelCase {
    const char* name;
    std::string_view line;
    std::optional<std::string_view> level;
};

TEST(LevelValue, TakesUpToFiveCharactersAfterTheFirstColon)
{
    // In the first row the text after the colon is " 85.34 dB"; its blank counts as one of the
    // five characters, so the 4 is cut off.
    const LevelCase cases[] = {
        {"five characters, blanks kept", "Sound pressure SPL(A): 85.34 dB", " 85.3"},
        {"fewer when the line ends sooner", "SPL(A):85", "85"},
        {"colon last gives nothing", "SPL(A):", ""},
        {"no colon: the line's first five", "  SPL(A) 85 dB", "  SPL"},
        {"colon ahead of the marker decides", "Lp: 7 SPL(A): 85", " 7 SP"},
        {"later colons are characters", "SPL(A)::::::::", ":::::"},
        {"marker in lower case is no level line", "spl(a): 85.3", std::nullopt},
        {"marker in mixed case is no level line", "SPL(a): 85.3", std::nullopt},
        {"a colon alone makes no level line", "Speed: 3000 rpm", std::nullopt},
        {"empty line", "", std::nullopt},
    };
    for (const LevelCase& c : cases) {
        // Names the row in a failure message, since the loop goes on after a mismatch.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(levelValue(c.line), c.level);
    }
}

}  // namespace
}  // namespace tessary
