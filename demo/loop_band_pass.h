// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A band-pass for a looped sound. A loop is one period of an endless signal, so its discrete
// Fourier transform holds that signal's lines exactly: the band-pass keeps the lines in the band,
// drops those outside, and the filtered loop still repeats without a seam. No phase is shifted
// and nothing rings across the loop's end, as it would behind a recursive filter started anew.
#pragma once

#include "demo/frequency_band.h"

#include <vector>

namespace tessary {

// Lines in [band.lower, band.upper] keep their level; outside, the gain falls along a raised
// cosine to nothing over a twelfth of an octave (far steeper than 48 dB per octave), so that the
// band has no sharp edge in time either. samples: one channel, one loop; sampleRate in Hz.
std::vector<float> bandPassLoop(const std::vector<float>& samples, double sampleRate, const FrequencyBand& band);

// The gain the band-pass gives a line at `frequency`.
double bandPassGain(double frequency, const FrequencyBand& band);

}  // namespace tessary
