// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/a_weighting.h"

#include "sim/fft.h"

#include <cmath>
#include <limits>

namespace tessary::sim {

double aWeighting(double frequency)
{
    // Pole frequencies and the 1 kHz normalisation of the standard's analytic expression.
    constexpr double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217;
    constexpr double kNormalisation = -2.000;
    if (frequency <= 0.0)
        return -std::numeric_limits<double>::infinity();
    const double ff = frequency * frequency;
    const double response =
        f4 * f4 * ff * ff / ((ff + f1 * f1) * std::sqrt((ff + f2 * f2) * (ff + f3 * f3)) * (ff + f4 * f4));
    return 20.0 * std::log10(response) - kNormalisation;
}

double aWeightedLevel(const std::vector<std::complex<double>>& spectrum, double sampleRate)
{
    const std::size_t n = spectrum.size();
    const double scale = 1.0 / (static_cast<double>(n) * static_cast<double>(n));
    double meanSquare = 0.0;
    for (std::size_t k = 1; k <= n / 2; ++k) {
        // Bins below Nyquist stand for a positive and a negative frequency: twice the power.
        const double power = (k == n - k ? 1.0 : 2.0) * std::norm(spectrum[k]) * scale;
        const double frequency = static_cast<double>(k) * sampleRate / static_cast<double>(n);
        meanSquare += power * std::pow(10.0, aWeighting(frequency) / 10.0);
    }
    return 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure));
}

double aWeightedLevel(const std::vector<double>& pressure, double sampleRate)
{
    std::vector<std::complex<double>> spectrum(pressure.begin(), pressure.end());
    forwardFft(spectrum);
    return aWeightedLevel(spectrum, sampleRate);
}

}  // namespace tessary::sim
