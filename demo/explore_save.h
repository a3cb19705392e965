// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An explored drive saved as a demo's three files, which the program then reads as it reads a
// demo folder's.
#pragma once

#include "sim/demo_files.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace tessary {

// The three files for a chosen name: "folder/demo5.mat" (or "folder/demo5", or "folder/demo5"
// with any other extension) gives demo5.mat, demo5w.dat and demo5.wav in that folder, the names
// the catalogue uses for a demo's files.
std::vector<std::filesystem::path> demoFilesFor(const std::filesystem::path& chosen);

// Asked with the files that exist already; true lets them be replaced.
using ReplaceQuestion = std::function<bool(const std::vector<std::filesystem::path>& existing)>;

// Writes the three files as one set: all three are written under temporary names first and renamed
// over their targets only when every one is whole, so a failure leaves the old files as they were.
// When any of them exists, mayReplace is asked first, and a no writes nothing. Returns whether the
// files were written. Throws tessary::WriteError naming the file and the reason when a write fails.
bool saveDemoFiles(const std::filesystem::path& chosen, const sim::DemoFileContents& files,
                   const ReplaceQuestion& mayReplace);

}  // namespace tessary
