// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference tone as a data set, for the windows that follow what the main window plays, at the
// level its file states.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class TMatrix;

namespace tessary {

struct ReferenceToneData {
    // Row 1 time, row 2 pressure: a sine at the tone's frequency and level over a whole number of
    // periods, so that it is one line of the spectrum.
    std::shared_ptr<const TMatrix> dataSet;
    double level = 0.0;  // dB re 20 uPa, RMS, as the data set has it
    // Whether the file states its calibration (sim/wave_calibration.h); otherwise the level is
    // the one its samples have at the demos' full scale, and holds only against other sounds.
    bool calibrated = false;
};

// From the tone file's image. The level is the one the file states; with only its full scale
// stated, the level its samples have at that scale; with no statement, at the demos' full scale.
// An image that holds no sound (empty: the file cannot be read) gives the generator's level, not
// calibrated.
ReferenceToneData referenceToneData(std::span<const std::byte> wavImage);
// The same from the named file, read within the limits of what the sound service plays.
ReferenceToneData referenceToneDataOfFile(const std::string& fileName);

}  // namespace tessary
