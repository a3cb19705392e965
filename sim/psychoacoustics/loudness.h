// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness of a stationary sound in a free field by Zwicker's method (ISO 532-1, its stationary
// part, the same procedure as DIN 45631): 1/3-octave band levels are corrected for the equal-
// loudness contours below 315 Hz, gathered into 20 approximated critical bands, turned into core
// loudness through the ear's transmission and threshold, and spread along the critical-band rate
// by the upper slopes of masking. The integral of that specific loudness is the loudness N in
// sone; 1 kHz at 40 dB SPL gives 1 sone, and each 10 phon above 40 doubles it.
#pragma once

#include "sim/psychoacoustics/power_spectrum.h"

#include <array>
#include <cstddef>

namespace tessary::psychoacoustics {

// Critical-band rate steps of the specific loudness: 0.1 Bark, 0.1 ... 24 Bark.
inline constexpr std::size_t kBarkSteps = 240;
inline constexpr double kBarkStep = 0.1;

struct Loudness {
    double sone = 0.0;
    double phon = 3.0;  // the method's floor
    // Specific loudness in sone/Bark at z = 0.1 (i + 1) Bark.
    std::array<double, kBarkSteps> specific{};
};

// From the 1/3-octave levels 25 Hz ... 12.5 kHz, dB re 20 uPa (-inf for an empty band). The method
// holds up to 120 dB below 315 Hz; louder bands are taken as 120 dB there (more than any sound
// this program makes by far).
Loudness loudnessOfBands(const ThirdOctaveLevels& levels);

// From the lines of a power spectrum in Pa^2.
Loudness loudnessOf(std::span<const PowerLine> lines);

// From sound pressure in Pa sampled at `rate` per second (see powerSpectrum for what a loop that
// is not whole periods costs). Silence, or nothing usable, is 0 sone.
Loudness loudness(const float* pascal, std::size_t count, double rate);

// The loudness level of a loudness in sone.
double phonOf(double sone);

}  // namespace tessary::psychoacoustics
