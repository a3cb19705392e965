// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The most prominent tone of a sound, by the prominence ratio and the tone-to-noise ratio of
// ECMA-418-1 (formerly ECMA-74 Annex D).
//
// Why these and not the tonal audibility of ISO/TS 20065: both work on the power in critical
// bands around a line, which our spectra give exactly (a data set holds whole periods, so every
// component lies on one line and nothing leaks); ISO/TS 20065 estimates the masking noise from a
// Hann-windowed, averaged spectrum by iterated averaging of its lines, which presumes broadband
// noise between the lines; a motor's sound here is lines only (harmonics of the revolution), so
// that estimate would have nothing to stand on. The prominence ratio also says what the listener
// attends to in a whine: a line standing out of its neighbouring critical bands.
//
// The critical band around f is df(f) = 25 + 75 (1 + 1.4 (f/kHz)^2)^0.69 Hz wide, with f the
// geometric mean of its edges. The prominence ratio compares the band's power with the mean of
// its two neighbours' (below 171.4 Hz the lower neighbour starts at 20 Hz and is scaled to a
// 100 Hz width); the tone-to-noise ratio compares the line with the rest of its band.
#pragma once

#include "sim/psychoacoustics/power_spectrum.h"

#include <optional>
#include <span>

namespace tessary::psychoacoustics {

// The range the method holds for: the 1/3-octave bands 100 Hz ... 10 kHz.
inline constexpr double kLowestToneFrequency = 89.1;      // Hz
inline constexpr double kHighestToneFrequency = 11220.0;  // Hz

struct Tone {
    double frequency;         // Hz
    double prominenceRatio;   // dB; +inf when the neighbouring bands hold nothing
    double toneToNoiseRatio;  // dB; +inf when the tone's band holds nothing else
    // Above the method's criterion for a prominent tone (by the prominence ratio).
    bool prominent;
};

// The critical bandwidth around f, Hz.
double criticalBandwidth(double frequency);
// The prominence ratio's criterion: 9 dB from 1 kHz up, rising by 10 dB per decade below.
double prominenceCriterion(double frequency);

// The ratios of the line at `frequency` (which must be one of `lines`, sorted by frequency).
Tone toneAt(std::span<const PowerLine> lines, double frequency);

// Among the audible lines (above the threshold in quiet) in the method's range that are the
// strongest of their critical band, the one whose prominence ratio exceeds its criterion the most
// (the criterion falls with frequency, as the ear's sensitivity to a tone in noise rises).
// Nothing when there is no such line.
std::optional<Tone> mostProminentTone(std::span<const PowerLine> lines);

}  // namespace tessary::psychoacoustics
