// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A-weighted sound pressure level of a periodic pressure signal.
#pragma once

#include <complex>
#include <vector>

namespace tessary::sim {

inline constexpr double kReferencePressure = 20e-6;  // Pa

// The A-weighting of IEC 61672-1 in dB, from its analogue poles (0 dB at 1 kHz).
double aWeighting(double frequency);

// The level, dB re 20 uPa, of the signal whose forward FFT of sampleCount samples over one period
// is given: the bins' power is weighted and summed from the first bin up to the Nyquist bin.
double aWeightedLevel(const std::vector<std::complex<double>>& spectrum, double sampleRate);

// The same from samples covering a whole number of periods (count a power of two).
double aWeightedLevel(const std::vector<double>& pressure, double sampleRate);

}  // namespace tessary::sim
