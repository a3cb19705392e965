// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An explored drive shown as a demo is: its report, traces and sound, read from the three files
// it holds in memory by the same readers and steps that show a demo's files.
#pragma once

#include "demo/demo_view.h"
#include "demo/shown.h"

#include <memory>

class TMatrix;

namespace tessary {

namespace sim {
struct ExploreResult;
}
class SoundPlayer;

// Hands the sound to the player first (it is what the user waits for), then lists the report and
// refills the traces. Raises what the player raises; then nothing else has changed. Returns what
// is on screen, for the windows that follow what the main window shows.
Shown showExploreResult(const sim::ExploreResult& result, const DemoView& view, SoundPlayer& player);

}  // namespace tessary
