// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectra the figures start from: the mean square pressure per line, and the 1/3-octave band
// levels 25 Hz to 12.5 kHz that the loudness method takes.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace tessary::sim {
class PressureSpectrum;
}

namespace tessary::psychoacoustics {

// One line of a power spectrum.
struct PowerLine {
    double frequency;   // Hz
    double meanSquare;  // Pa^2
};

// The lines of `count` samples of sound pressure in Pa, `rate` samples per second, by frequency,
// from the first bin to the Nyquist frequency (the mean is not sound). No window: a loop of whole
// periods puts every component on a line; anything else leaks into the neighbouring lines, which
// moves little power across 1/3-octave bands. Empty for fewer than two samples, a rate that is
// not positive and finite, or a sample that is not finite.
std::vector<PowerLine> powerSpectrum(const float* pascal, std::size_t count, double rate);

// The lines of a data set's spectrum (one period, every component on a line).
std::vector<PowerLine> powerLinesOf(const sim::PressureSpectrum& spectrum);

// The 28 bands of the base-ten 1/3-octave series with nominal centres 25 Hz ... 12.5 kHz.
inline constexpr std::size_t kLoudnessBandCount = 28;
using ThirdOctaveLevels = std::array<double, kLoudnessBandCount>;  // dB re 20 uPa
inline constexpr ThirdOctaveLevels kLoudnessBandCentres{25,   31.5, 40,   50,   63,   80,   100,   125,  160,  200,
                                                        250,  315,  400,  500,  630,  800,  1000,  1250, 1600, 2000,
                                                        2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500};

// The levels those bands' filters measure from the lines: each band a sixth-order Butterworth
// band-pass between its edges (the order of the class 1 filters of IEC 61260-1 that the loudness
// method's own filter bank follows), so that a tone also reaches the neighbouring bands, as it
// does through real filters. The method's reference tones are defined through such filters: with
// ideal bands instead, a 1 kHz tone at 60 dB would come out 13 % too soft. A band without power
// is at -inf.
ThirdOctaveLevels thirdOctaveLevels(std::span<const PowerLine> lines);

// dB re 20 uPa of a mean square in Pa^2; -inf for none.
double levelOf(double meanSquare);

}  // namespace tessary::psychoacoustics
