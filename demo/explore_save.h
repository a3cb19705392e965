// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An explored drive saved as a demo's three files, which the program then reads as it reads a
// demo folder's. The report saved with them names the demo they are saved as and carries the
// drive's settings on a line of its own, which the explorer reads back when it starts from that
// demo:
//
//   Demo 5: Explored from demo 1: 2700 rpm, single pulse
//   Explorer settings : speed=2700 control=single-pulse ... turn-on=7.5 turn-off=37.5 ...
//
// To the report list it is one more line of text.
#pragma once

#include "sim/demo_files.h"
#include "sim/explore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// The three files for a chosen name: "folder/demo5.mat" (or "folder/demo5", or "folder/demo5"
// with any other extension) gives demo5.mat, demo5w.dat and demo5.wav in that folder, the names
// the catalogue uses for a demo's files.
std::vector<std::filesystem::path> demoFilesFor(const std::filesystem::path& chosen);

// The demo whose files a chosen name replaces: 5 for "folder/demo5.mat" (any extension), nothing
// for a name that is none of the catalogue's.
std::optional<int> demoNumberOf(const std::filesystem::path& chosen);

// "Explorer settings : speed=... yoke=...": every setting, numbers to their last digit (angles in
// degrees), so that they read back as they were.
std::string settingsLine(const sim::ExploreSettings& settings);
// The settings of such a line, as demo `demo`'s; nothing for any other line, or for one whose
// settings are incomplete or outside the explorer's ranges.
std::optional<sim::ExploreSettings> settingsOfLine(std::string_view line, int demo);

// The report as it is saved: its title names the demo it is saved as (when it is saved as one),
// and the settings line follows the title.
std::string savedReport(std::string_view report, std::optional<int> savedAs, const sim::ExploreSettings& settings);

// Demo n's settings as the demo folder (the working folder) has them: those saved with its report
// when its files were saved from the explorer, else the built-in ones. Only the report's first
// lines are read, however long the file.
sim::ExploreSettings demoFolderSettings(int demo);

// Asked with the files that exist already; true lets them be replaced.
using ReplaceQuestion = std::function<bool(const std::vector<std::filesystem::path>& existing)>;

// Writes the three files as one set: all three are written under temporary names first and renamed
// over their targets only when every one is whole, so a failure leaves the old files as they were.
// When any of them exists, mayReplace is asked first, and a no writes nothing. Returns whether the
// files were written. Throws tessary::WriteError naming the file and the reason when a write fails.
bool saveDemoFiles(const std::filesystem::path& chosen, const sim::DemoFileContents& files,
                   const ReplaceQuestion& mayReplace);

// An explored result's files, with its report as savedReport() makes it, as saveDemoFiles() does.
bool saveExploreResult(const std::filesystem::path& chosen, const sim::ExploreResult& result,
                       const ReplaceQuestion& mayReplace);

}  // namespace tessary
