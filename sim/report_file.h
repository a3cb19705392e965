// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a demo report: what was run and what came out, about twenty lines of ASCII (which
// reads the same in Windows-1252) with CR LF line ends. One line carries the A-weighted level
// directly after its only colon, which no other line has before "SPL(A)".
#pragma once

#include "sim/demo_model.h"

#include <string>

namespace tessary::sim {

std::string reportText(const DemoResult& result, const MachineParameters& machine);

// "SPL(A) at 1 m      :72.4 dB(A)": the five characters after the colon are the level with one
// decimal, padded with blanks on the right where it is shorter.
std::string levelLine(double level, double distance);

}  // namespace tessary::sim
