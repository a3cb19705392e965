// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands behind the main window's buttons.
#pragma once

#include "demo/demo_view.h"

#include <functional>

class TMatrix;

namespace tessary {

class SoundPlayer;

// Report, traces and sound of demo N (1..11), in that order; the first failure ends the command.
// shown, if given, runs once the report and the traces are on screen, before the sound is asked
// for, so that whoever follows the chart hears of it even when the sound file then fails.
void demoCommand(int demoNumber, const DemoView& view, const TMatrix* dataSet, SoundPlayer& player,
                 const std::function<void()>& shown = {});
// Clears the report list and the traces, then loops the reference tone.
void referenceToneCommand(const DemoView& view, SoundPlayer& player);
// Silences whatever plays.
void stopCommand(SoundPlayer& player);

}  // namespace tessary
