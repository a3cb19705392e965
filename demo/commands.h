// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands behind the main window's buttons.
#pragma once

#include "demo/demo_view.h"

class TMatrix;

namespace tessary {

class SoundPlayer;

// Report, traces and sound of demo N (1..11), in that order; the first failure ends the command.
void demoCommand(int demoNumber, const DemoView& view, const TMatrix* dataSet, SoundPlayer& player);
// Clears the report list and the traces, then loops the reference tone.
void referenceToneCommand(const DemoView& view, SoundPlayer& player);
// Silences whatever plays.
void stopCommand(SoundPlayer& player);

}  // namespace tessary
