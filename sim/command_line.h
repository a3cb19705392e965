// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's options.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::sim {

// --run-up START END SECONDS
struct RunUpRequest {
    double startSpeed = 0.0;  // rpm
    double endSpeed = 0.0;    // rpm
    double duration = 0.0;    // s
};

struct CommandLine {
    std::filesystem::path output = ".";
    std::vector<int> demos;  // ascending, without repeats
    // Multiplies the stator's natural frequencies (see StatorGeometry::frequencyScale).
    double frequencyScale = 1.0;
    // Instead of the demo folder: a run-up with the control of the first demo listed (default 1).
    std::optional<RunUpRequest> runUp;
    // Instead of the demo folder: the stator's figures and modes, for the finite-element check.
    bool statorModes = false;
    bool help = false;
};

// Throws std::invalid_argument with a message for the user when an argument is not understood.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// "1,3,5-7" -> 1 3 5 6 7; numbers within 1..11.
std::vector<int> parseDemoList(std::string_view text);

extern const char* const usageText;

}  // namespace tessary::sim
