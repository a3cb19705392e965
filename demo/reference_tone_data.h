// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference tone as a data set, for the windows that follow what the main window plays.
#pragma once

#include <memory>

class TMatrix;

namespace tessary {

// Row 1 time, row 2 pressure, as the tone sounds: a sine at its frequency and level over a whole
// number of periods, so that it is one line of the spectrum.
std::shared_ptr<const TMatrix> referenceToneDataSet();

}  // namespace tessary
