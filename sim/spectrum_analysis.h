// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum of one period of sound pressure: narrow-band levels, unweighted and A-weighted,
// 1/3-octave band levels and the overall level, all in dB re 20 uPa.
//
// The samples cover exactly one period (a demo's data set holds one revolution), so every
// component lies on a bin and no window is needed: bin k at k / (N dt) holds the mean square
// 2 |X_k|^2 / N^2 (the Nyquist bin once), and the bins' mean squares add up to the signal's
// (Parseval). The mean, bin 0, is not sound and is left out.
#pragma once

#include <vector>

namespace tessary::sim {

struct SpectrumLine {
    double frequency;  // Hz
    double level;      // dB re 20 uPa; -inf where the bin holds nothing
    double levelA;     // the same, A-weighted
};

// A band of the base-ten 1/3-octave series of IEC 61260: exact centre 1000 * 10^(n/10) Hz,
// edges a factor 10^(1/20) either side, and the nominal centre it is labelled with.
struct ThirdOctaveBand {
    double nominalCentre;  // Hz
    double lower, upper;   // Hz
    double levelA;         // dB re 20 uPa, -inf when no bin lies in the band
};

// The bands with nominal centres 20 Hz ... 20 kHz.
std::vector<ThirdOctaveBand> thirdOctaveBands();

class PressureSpectrum {
public:
    PressureSpectrum() = default;
    // pressure: one period in Pa, sampleInterval apart (s). Fewer than two samples, or an
    // interval that is not positive and finite, give an empty spectrum.
    PressureSpectrum(const std::vector<double>& pressure, double sampleInterval);
    // A data set's storage, column after column, rows = values per column: row 1 is the time,
    // row 2 the pressure.
    static PressureSpectrum ofDataSet(const double* columnMajor, int rows, int columns);

    // No bins (nothing usable) or no sound in any of them (a data set of zeros).
    bool isEmpty() const;
    double binWidth() const { return binWidth_; }

    // The bins from `from` to `to` inclusive, in order of frequency.
    std::vector<SpectrumLine> lines(double from, double to) const;
    // The A-weighted bin of the highest level in [from, to]; level -inf when there is none.
    SpectrumLine strongestLineA(double from, double to) const;
    // The A-weighted levels of thirdOctaveBands().
    std::vector<ThirdOctaveBand> bandLevelsA() const;
    // Over every bin up to the Nyquist frequency.
    double overallLevel() const;
    double overallLevelA() const;

private:
    double frequencyOf(std::size_t bin) const { return static_cast<double>(bin) * binWidth_; }

    std::vector<double> meanSquare_;  // Pa^2, bin k at k * binWidth_; bin 0 stays 0
    std::vector<double> weightA_;     // power factor of the A-weighting per bin
    double binWidth_ = 0.0;
};

// dB re 20 uPa of a mean square in Pa^2.
double pressureLevel(double meanSquare);

}  // namespace tessary::sim
