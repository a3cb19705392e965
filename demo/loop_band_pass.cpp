// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "loop_band_pass.h"

#include "sim/fft.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace tessary {

namespace {

// The width of each edge, as a factor of frequency.
const double kEdgeFactor = std::pow(2.0, 1.0 / 12.0);

// 1 at the band's edge, 0 a twelfth of an octave beyond it; `beyond` is that distance's share.
double raisedCosine(double beyond)
{
    return beyond >= 1.0 ? 0.0 : 0.5 * (1.0 + std::cos(std::numbers::pi * beyond));
}

}  // namespace

double bandPassGain(double frequency, const FrequencyBand& band)
{
    if (!(frequency > 0.0))
        return 0.0;
    if (frequency < band.lower)
        return raisedCosine(std::log(band.lower / frequency) / std::log(kEdgeFactor));
    if (frequency > band.upper)
        return raisedCosine(std::log(frequency / band.upper) / std::log(kEdgeFactor));
    return 1.0;
}

std::vector<float> bandPassLoop(const std::vector<float>& samples, double sampleRate, const FrequencyBand& band)
{
    const std::size_t n = samples.size();
    if (n == 0)
        return {};
    std::vector<std::complex<double>> spectrum(samples.begin(), samples.end());
    sim::forwardFft(spectrum);
    // Bin k and its mirror n - k are one real line at k / n of the rate: both get its gain.
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double gain = bandPassGain(static_cast<double>(k) * sampleRate / static_cast<double>(n), band);
        spectrum[k] *= gain;
        if (k != 0 && n - k != k)
            spectrum[n - k] *= gain;
    }
    sim::inverseFft(spectrum);
    std::vector<float> filtered(n);
    for (std::size_t i = 0; i < n; ++i)
        filtered[i] = static_cast<float>(spectrum[i].real());
    return filtered;
}

}  // namespace tessary
