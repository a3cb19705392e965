// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A perceptually uniform colour map from dark blue through green to yellow: equal steps of the
// value look like equal steps of colour, and it reads the same in grey and to colour-blind eyes,
// so a level map shows no bands that the data do not have.
#pragma once

#include <QRgb>

namespace tessary::chart {

inline constexpr int kViridisEntries = 256;

// The colour of a value from 0 (dark blue) to 1 (yellow); values outside are clamped, NaN gives
// the colour of 0.
QRgb viridisColour(double value);

// Entry i of the published 256-entry table, as 8-bit sRGB.
QRgb viridisEntry(int index);

}  // namespace tessary::chart
