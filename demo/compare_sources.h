// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds an ear test compares, read as the commands read them, and shown in the main window
// as a demo is when one of them is heard.
#pragma once

#include "demo/compare_session.h"
#include "demo/demo_view.h"
#include "demo/shown.h"

#include <filesystem>
#include <memory>

namespace tessary {

namespace sim {
struct ExploreResult;
}

// Demo N (1..11) from its report and sound files, with its data set as loaded at start.
// Raises InOutError when a file cannot be read, std::runtime_error for a sound the service would
// not play.
std::shared_ptr<const ComparedSound> demoComparedSound(int demoNumber, std::shared_ptr<const TMatrix> dataSet);
// The reference tone from its file, with its data set.
std::shared_ptr<const ComparedSound> referenceToneComparedSound();
// An explored drive from the files it holds in memory, with the data set the main window drew.
std::shared_ptr<const ComparedSound> exploredComparedSound(const sim::ExploreResult& result,
                                                           std::shared_ptr<const TMatrix> dataSet);
// A demo's three files saved under a chosen name (demoFilesFor()).
std::shared_ptr<const ComparedSound> savedComparedSound(const std::filesystem::path& chosen);

// Lists the sound's report and draws its traces in the main window's controls, as a demo command
// does, and returns what is on screen. The reference tone clears them as its command does.
Shown showCompared(const ComparedSound& compared, const DemoView& view);

}  // namespace tessary
