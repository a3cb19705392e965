// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stator's figures and modes as plain lines, for the finite-element check
// (sim/validation/stator_modes.py reads them): "name value" per geometric figure in SI units, then
// "mode FACTOR ORDER HZ KG RATIO" per mode and yoke thickness factor (0.5 to 3 in steps of 1/16).
#pragma once

#include "sim/stator_mode.h"

#include <string>

namespace tessary::sim {

std::string statorModesText(const StatorGeometry& stator);

}  // namespace tessary::sim
