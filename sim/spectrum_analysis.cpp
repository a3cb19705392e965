// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/spectrum_analysis.h"

#include "sim/a_weighting.h"
#include "sim/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

namespace tessary::sim {

namespace {

constexpr double kNominalCentres[] = {20,   25,   31.5, 40,   50,   63,    80,    100,   125,  160,  200,
                                      250,  315,  400,  500,  630,  800,   1000,  1250,  1600, 2000, 2500,
                                      3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// 20 Hz is band n = -17 of the series 1000 * 10^(n/10).
constexpr int kFirstBandIndex = -17;

}  // namespace

double pressureLevel(double meanSquare)
{
    // Minus infinity compares below every real level, so silent bins need no special case in a
    // search for the strongest. For scale, a mean square of 1 Pa^2 gives 94.0 dB.
    if (meanSquare <= 0.0)
        return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure));
}

std::vector<ThirdOctaveBand> thirdOctaveBands()
{
    std::vector<ThirdOctaveBand> bands;
    // The 1 kHz band, for example, runs from 891.3 to 1122.0 Hz.
    const double halfBand = std::pow(10.0, 1.0 / 20.0);
    int n = kFirstBandIndex;
    for (double nominal : kNominalCentres) {
        // n advances with the nominal centres, so the list must stay in order and without gaps: it
        // runs from -17 (19.95 Hz) to 13 (19953 Hz).
        const double centre = 1000.0 * std::pow(10.0, n++ / 10.0);
        bands.push_back({nominal, centre / halfBand, centre * halfBand, -std::numeric_limits<double>::infinity()});
    }
    return bands;
}

PressureSpectrum::PressureSpectrum(const std::vector<double>& pressure, double sampleInterval)
{
    const std::size_t n = pressure.size();
    if (n < 2 || !std::isfinite(sampleInterval) || sampleInterval <= 0.0)
        return;
    std::vector<std::complex<double>> spectrum(pressure.begin(), pressure.end());
    forwardFft(spectrum);
    // Set before the loop below, where frequencyOf reads it. 1000 samples 20 us apart give bins of
    // 50 Hz.
    binWidth_ = 1.0 / (sampleInterval * static_cast<double>(n));
    const double scale = 1.0 / (static_cast<double>(n) * static_cast<double>(n));
    meanSquare_.assign(n / 2 + 1, 0.0);
    weightA_.assign(n / 2 + 1, 0.0);
    // Starting at 1 leaves the mean at zero. With an odd n no bin falls on Nyquist, and the last
    // one is doubled like the rest.
    for (std::size_t k = 1; k <= n / 2; ++k) {
        // Below Nyquist a bin stands for a positive and a negative frequency: twice the power.
        meanSquare_[k] = (2 * k == n ? 1.0 : 2.0) * std::norm(spectrum[k]) * scale;
        weightA_[k] = std::pow(10.0, aWeighting(frequencyOf(k)) / 10.0);
    }
}

PressureSpectrum PressureSpectrum::ofDataSet(const double* columnMajor, int rows, int columns)
{
    if (!columnMajor || rows < 2 || columns < 2)
        return {};
    std::vector<double> pressure(static_cast<std::size_t>(columns));
    // Column c starts at c * rows and its second value is the pressure: with 3 rows, column 2 has
    // it at index 7.
    for (std::size_t c = 0; c < pressure.size(); ++c)
        pressure[c] = columnMajor[c * static_cast<std::size_t>(rows) + 1];
    // A single NaN or infinity would spread through the transform into all bins, so the whole set
    // is refused.
    for (double value : pressure)
        if (!std::isfinite(value))
            return {};
    // Only the first two times are read; the rest are taken to be evenly spaced. Equal, falling or
    // non-finite times are caught by the constructor and give an empty spectrum.
    const double interval = columnMajor[static_cast<std::size_t>(rows)] - columnMajor[0];
    return PressureSpectrum(pressure, interval);
}

bool PressureSpectrum::isEmpty() const
{
    return std::none_of(meanSquare_.begin(), meanSquare_.end(), [](double value) { return value > 0.0; });
}

std::vector<SpectrumLine> PressureSpectrum::lines(double from, double to) const
{
    std::vector<SpectrumLine> result;
    for (std::size_t k = 1; k < meanSquare_.size(); ++k) {
        const double f = frequencyOf(k);
        if (f >= from && f <= to)
            result.push_back({f, pressureLevel(meanSquare_[k]), pressureLevel(meanSquare_[k] * weightA_[k])});
    }
    return result;
}

SpectrumLine PressureSpectrum::strongestLineA(double from, double to) const
{
    SpectrumLine strongest{0.0, -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // The strict comparison keeps the lower frequency on a tie, and leaves frequency 0 when no
    // line has a finite level.
    for (const SpectrumLine& line : lines(from, to))
        if (line.levelA > strongest.levelA)
            strongest = line;
    return strongest;
}

std::vector<ThirdOctaveBand> PressureSpectrum::bandLevelsA() const
{
    std::vector<ThirdOctaveBand> bands = thirdOctaveBands();
    for (ThirdOctaveBand& band : bands) {
        double sum = 0.0;
        bool any = false;
        for (std::size_t k = 1; k < meanSquare_.size(); ++k) {
            const double f = frequencyOf(k);
            // Half-open, since one band's upper edge is the next one's lower: a bin on the edge
            // would otherwise count twice.
            if (f >= band.lower && f < band.upper) {
                sum += meanSquare_[k] * weightA_[k];
                any = true;
            }
        }
        // With bins 50 Hz apart the 63 Hz band (56.2 to 70.8 Hz) has none and keeps its minus
        // infinity.
        if (any)
            band.levelA = pressureLevel(sum);
    }
    return bands;
}

double PressureSpectrum::overallLevel() const
{
    // Adding mean squares makes two lines of 60 dB come to 63 dB.
    double sum = 0.0;
    for (double value : meanSquare_)
        sum += value;
    return pressureLevel(sum);
}

double PressureSpectrum::overallLevelA() const
{
    double sum = 0.0;
    for (std::size_t k = 1; k < meanSquare_.size(); ++k)
        sum += meanSquare_[k] * weightA_[k];
    return pressureLevel(sum);
}

}  // namespace tessary::sim
