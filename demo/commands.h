// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands behind the main window's buttons.
#pragma once

#include "demo/demo_view.h"
#include "demo/shown.h"

#include <functional>
#include <memory>

class TMatrix;

namespace tessary {

class SoundPlayer;

// Report, traces and sound of demo N (1..11), in that order; the first failure ends the command.
// shown, if given, is told what is on screen once the report and the traces are, before the
// sound is asked for, so that whoever follows the chart hears of it even when the sound file
// then fails. Returns the same.
Shown demoCommand(int demoNumber, const DemoView& view, std::shared_ptr<const TMatrix> dataSet, SoundPlayer& player,
                  const std::function<void(const Shown&)>& shown = {});
// Clears the report list and the traces, then loops the reference tone. Returns the tone as what
// is heard: its data set, with its caption as the only report line.
Shown referenceToneCommand(const DemoView& view, SoundPlayer& player);
// Silences whatever plays.
void stopCommand(SoundPlayer& player);

}  // namespace tessary
