// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From the stator's surface velocities to the sound at the listener: the pressure over one window,
// its spectrum and A-weighted level, and the same pressure at an audio sampling rate.
//
// The window is one revolution of a drive in steady state, so its signals repeat with the window:
// the radiation is applied bin by bin to the window's spectrum, and the audio samples are the
// same Fourier series evaluated at other instants. Tiled end to end, the audio is continuous.
#pragma once

#include "sim/radiation.h"

#include <complex>
#include <vector>

namespace tessary::sim {

struct PressureWindow {
    std::vector<double> pressure;                // Pa, one per velocity sample
    std::vector<std::complex<double>> spectrum;  // forward FFT of pressure
    double sampleRate = 0.0;                     // Hz
    double levelA = 0.0;                         // dB(A) re 20 uPa
};

// The sum of what each mode radiates: modeVelocity[m] through radiators[m]. The velocity count
// must be a power of two.
PressureWindow radiatePressure(const std::vector<std::vector<double>>& modeVelocity, double sampleInterval,
                               const std::vector<CylinderRadiator>& radiators);

// The A-weighted level averaged over the listener's azimuth round the stator (same distance, same
// mid-plane), from both members of every mode pair: the orders' cross terms and the pattern
// cos(n phi) average out, so each member counts by its power, at half the antinode's for n > 0.
double azimuthAveragedLevelA(const std::vector<std::vector<double>>& modeVelocity,
                             const std::vector<std::vector<double>>& quadratureVelocity, double sampleInterval,
                             const std::vector<CylinderRadiator>& radiators);

// The squared pressure averaged over the listener's azimuth, sample by sample: what the stator
// sends round in all directions at each instant. Each member's pressure at its antinode counts
// half (n > 0) or whole (n = 0).
std::vector<double> azimuthAveragedSquare(const std::vector<std::vector<double>>& modeVelocity,
                                          const std::vector<std::vector<double>>& quadratureVelocity,
                                          double sampleInterval, const std::vector<CylinderRadiator>& radiators);

// count samples spread evenly over the window, from the window's harmonics that lie below half
// the new rate (and below the old Nyquist bin).
std::vector<double> resampleWindow(const std::vector<std::complex<double>>& spectrum, int count);

}  // namespace tessary::sim
