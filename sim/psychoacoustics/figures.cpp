// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/figures.h"

#include "sim/psychoacoustics/sharpness.h"

namespace tessary::psychoacoustics {

Figures figuresOf(std::span<const PowerLine> lines, bool calibrated)
{
    Figures figures;
    figures.loudness = loudnessOf(lines);
    // Sharpness is derived from the loudness result, so the loudness must be computed first.
    figures.sharpness = sharpness(figures.loudness);
    figures.tone = mostProminentTone(lines);
    // The flag is only passed along; it changes none of the figures above.
    figures.calibrated = calibrated;
    return figures;
}

}  // namespace tessary::psychoacoustics
