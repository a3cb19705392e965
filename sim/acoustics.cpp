// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/acoustics.h"

#include "sim/a_weighting.h"
#include "sim/fft.h"
#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

// Works in the frequency domain: each mode's velocity is transformed, multiplied bin by bin by its
// radiator's transfer and summed into one spectrum, which is then turned back into samples. The
// first mode's length sets n for the whole window, so the other modes need the same sample count.
PressureWindow radiatePressure(const std::vector<std::vector<double>>& modeVelocity, double sampleInterval,
                               const std::vector<CylinderRadiator>& radiators)
{
    if (modeVelocity.empty() || modeVelocity.size() != radiators.size())
        throw std::invalid_argument("one radiator per mode");
    const std::size_t n = modeVelocity.front().size();
    PressureWindow result;
    result.sampleRate = 1.0 / sampleInterval;
    // The bins lie one over the window's length apart: 1024 samples at 51200 Hz last 0.02 s, which
    // gives 50 Hz.
    const double binWidth = result.sampleRate / static_cast<double>(n);
    // The Nyquist bin has no phase of its own to carry a complex transfer: it stays 0, as does 0 Hz.
    std::vector<std::complex<double>> spectrum(n, 0.0);
    for (std::size_t m = 0; m < modeVelocity.size(); ++m) {
        std::vector<std::complex<double>> velocity(modeVelocity[m].begin(), modeVelocity[m].end());
        forwardFft(velocity);
        for (std::size_t k = 1; k < n / 2; ++k)
            spectrum[k] += velocity[k] * radiators[m].transfer(static_cast<double>(k) * binWidth);
    }
    // The upper half must mirror the lower as conjugates for the inverse transform to come out
    // real. With n = 8, bins 1 to 3 fill 7 to 5, and bins 0 and 4 stay 0.
    for (std::size_t k = 1; k < n / 2; ++k)
        spectrum[n - k] = std::conj(spectrum[k]);
    // Copied first, because the inverse transform overwrites its argument in place.
    result.spectrum = spectrum;
    inverseFft(spectrum);
    result.pressure.resize(n);
    std::transform(spectrum.begin(), spectrum.end(), result.pressure.begin(),
                   [](const std::complex<double>& value) { return value.real(); });
    result.levelA = aWeightedLevel(result.spectrum, result.sampleRate);
    return result;
}

// Adds powers rather than complex pressures, so phases between modes and between the two members
// of a pair don't affect the result.
double azimuthAveragedLevelA(const std::vector<std::vector<double>>& modeVelocity,
                             const std::vector<std::vector<double>>& quadratureVelocity, double sampleInterval,
                             const std::vector<CylinderRadiator>& radiators)
{
    if (modeVelocity.size() != radiators.size() || quadratureVelocity.size() != radiators.size())
        throw std::invalid_argument("one radiator per mode");
    const std::size_t n = modeVelocity.front().size();
    const double rate = 1.0 / sampleInterval;
    const double binWidth = rate / static_cast<double>(n);
    std::vector<double> power(n / 2, 0.0);  // |P_k|^2 in the transform's units, averaged
    for (std::size_t m = 0; m < radiators.size(); ++m) {
        // The square of cos(n phi) averages to one half round the circle; order 0 is uniform and
        // counts whole.
        const double share = radiators[m].order() == 0 ? 1.0 : 0.5;
        for (const auto* member : {&modeVelocity[m], &quadratureVelocity[m]}) {
            std::vector<std::complex<double>> velocity(member->begin(), member->end());
            forwardFft(velocity);
            for (std::size_t k = 1; k < n / 2; ++k)
                power[k] += share * std::norm(velocity[k] * radiators[m].transfer(static_cast<double>(k) * binWidth));
        }
    }
    // Doubling accounts for the negative-frequency twin, and n squared undoes the transform's
    // scale: a sine of amplitude 1 has a bin magnitude of n/2, giving 2 (n/2)^2 / n^2 = 0.5, its
    // mean square.
    double meanSquare = 0.0;
    for (std::size_t k = 1; k < n / 2; ++k)
        meanSquare += 2.0 * power[k] / (static_cast<double>(n) * static_cast<double>(n))
                      * std::pow(10.0, aWeighting(static_cast<double>(k) * binWidth) / 10.0);
    return 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure));
}

std::vector<double> azimuthAveragedSquare(const std::vector<std::vector<double>>& modeVelocity,
                                          const std::vector<std::vector<double>>& quadratureVelocity,
                                          double sampleInterval, const std::vector<CylinderRadiator>& radiators)
{
    if (modeVelocity.size() != radiators.size() || quadratureVelocity.size() != radiators.size())
        throw std::invalid_argument("one radiator per mode");
    std::vector<double> square(modeVelocity.front().size(), 0.0);
    for (std::size_t m = 0; m < radiators.size(); ++m) {
        const double share = radiators[m].order() == 0 ? 1.0 : 0.5;
        for (const auto* member : {&modeVelocity[m], &quadratureVelocity[m]}) {
            // Each member goes through alone, as a single-mode call, so that squaring its pressure
            // brings in no cross terms with the others.
            const PressureWindow alone = radiatePressure({*member}, sampleInterval, {radiators[m]});
            for (std::size_t i = 0; i < square.size(); ++i)
                square[i] += share * alone.pressure[i] * alone.pressure[i];
        }
    }
    return square;
}

std::vector<double> resampleWindow(const std::vector<std::complex<double>>& spectrum, int count)
{
    const std::size_t n = spectrum.size();
    const std::size_t m = static_cast<std::size_t>(count);
    // Stays strictly below half the new count: 8 samples allow harmonics up to 3, and so do 7.
    const std::size_t highest = std::min((m - 1) / 2, n / 2 - 1);
    std::vector<double> cosine(m), sine(m);
    // One turn in m steps covers every phase needed below, since harmonic k at sample i depends
    // only on k * i modulo m.
    for (std::size_t i = 0; i < m; ++i) {
        const double phase = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(m);
        cosine[i] = std::cos(phase);
        sine[i] = std::sin(phase);
    }
    const double scale = 1.0 / static_cast<double>(n);
    std::vector<double> samples(m);
    for (std::size_t i = 0; i < m; ++i) {
        // Halved because the final scaling doubles the whole sum, while the mean has no mirrored
        // twin.
        double sum = 0.5 * spectrum[0].real();
        std::size_t index = 0;  // k * i modulo m
        for (std::size_t k = 1; k <= highest; ++k) {
            index += i;
            // Both terms were below m, so one subtraction is enough: with m = 8 and i = 3 the
            // index runs 3, 6, 1.
            if (index >= m)
                index -= m;
            // The real part of the bin times its rotating phase; the conjugate bin adds the same
            // amount, hence the factor 2 below.
            sum += spectrum[k].real() * cosine[index] - spectrum[k].imag() * sine[index];
        }
        samples[i] = 2.0 * scale * sum;
    }
    return samples;
}

}  // namespace tessary::sim
