// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/run_up.h"

#include "sim/a_weighting.h"
#include "sim/fft.h"
#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

namespace tessary::sim {

namespace {

std::size_t powerOfTwoAtLeast(std::size_t n)
{
    std::size_t size = 1;
    while (size < n)
        size *= 2;
    return size;
}

constexpr std::size_t kRadiationTail = 8192;  // samples, 0.19 s at 44.1 kHz
constexpr std::size_t kTransferStride = 32;

// Pressure per unit velocity as a mean over each sample interval. The mean is a box filter:
// its droop (sin x / x, x = pi f T; 0.92 at 10 kHz at 44.1 kHz), which the demos' finer sampling
// hardly has, is undone.
std::complex<double> radiatedTransfer(const CylinderRadiator& radiator, double frequency, double sampleInterval)
{
    if (frequency <= 0.0)
        return 0.0;
    const double x = kPi * frequency * sampleInterval;
    return radiator.transfer(frequency) * (x / std::sin(x));
}

double decibels(double meanSquare)
{
    return std::max(kCampbellFloor, 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure)));
}

}  // namespace

std::vector<double> sweepPressure(const SweepTrace& trace, const std::vector<CylinderRadiator>& radiators)
{
    if (trace.modeVelocity.size() != radiators.size())
        throw std::invalid_argument("one radiator per mode");
    const std::size_t samples = trace.speed.size();
    if (samples == 0)
        return {};
    // Padded by far more than a radiator's response lasts (a fraction of a millisecond), which
    // then runs into the padding rather than round to the start.
    const std::size_t size = powerOfTwoAtLeast(samples + kRadiationTail);
    const double rate = 1.0 / trace.sampleInterval;
    const double binWidth = rate / static_cast<double>(size);
    std::vector<std::complex<double>> sum(size, 0.0);
    std::vector<std::complex<double>> velocity(size);
    for (std::size_t m = 0; m < radiators.size(); ++m) {
        std::fill(velocity.begin(), velocity.end(), 0.0);
        std::copy(trace.modeVelocity[m].begin(), trace.modeVelocity[m].end(), velocity.begin());
        forwardFft(velocity);
        // The transfer changes over kilohertz, the bins are a fraction of a hertz apart: it is
        // computed every kTransferStride bins and interpolated linearly in between.
        std::complex<double> below = 0.0, above = radiatedTransfer(radiators[m], 0.0, trace.sampleInterval);
        for (std::size_t k = 1; k < size / 2; ++k) {
            const std::size_t offset = k % kTransferStride;
            if (offset == 0 || k == 1) {
                below =
                    radiatedTransfer(radiators[m], static_cast<double>(k - offset) * binWidth, trace.sampleInterval);
                above = radiatedTransfer(radiators[m], static_cast<double>(k - offset + kTransferStride) * binWidth,
                                         trace.sampleInterval);
            }
            const double t = static_cast<double>(offset) / kTransferStride;
            sum[k] += velocity[k] * (below + t * (above - below));
        }
    }
    for (std::size_t k = 1; k < size / 2; ++k)
        sum[size - k] = std::conj(sum[k]);
    inverseFft(sum);
    std::vector<double> pressure(samples);
    for (std::size_t n = 0; n < samples; ++n)
        pressure[n] = sum[n].real();
    return pressure;
}

RunUpResult computeRunUp(const DemoModel& model, const ControlSettings& control, const RunUpSettings& settings,
                         const std::function<bool(double)>& proceed)
{
    const int window = settings.windowSamples;
    if (window < 16 || (window & (window - 1)) != 0 || settings.hopSamples < 1)
        throw std::invalid_argument("the short-time window must be a power of two, the hop positive");
    RunUpResult result;
    result.sweep = settings.sweep;
    result.modes = statorModes(model.stator());
    const SweepTrace trace = DriveSimulation(model.machine(), model.magnetisation(), model.tables())
                                 .sweep(control, result.modes, settings.sweep, proceed);
    result.complete = trace.speed.size()
                      == static_cast<std::size_t>(std::lround(settings.sweep.duration * settings.sweep.sampleRate));
    result.pressure = sweepPressure(trace, statorRadiators(model.stator(), result.modes));
    result.sampleRate = 1.0 / trace.sampleInterval;

    // Short-time spectra: Hann windows; a bin's mean-square pressure is 2 |X_k|^2 / (N sum w^2).
    const std::size_t n = static_cast<std::size_t>(window);
    result.binWidth = result.sampleRate / static_cast<double>(n);
    const std::size_t bins = std::min(n / 2, static_cast<std::size_t>(settings.highestFrequency / result.binWidth) + 1);
    std::vector<double> hann(n);
    double hannPower = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n));
        hannPower += hann[i] * hann[i];
    }
    // The level counts up to the Nyquist frequency, above the spectra's top as well.
    std::vector<double> weight(n / 2);
    for (std::size_t k = 1; k < n / 2; ++k)
        weight[k] = std::pow(10.0, aWeighting(static_cast<double>(k) * result.binWidth) / 10.0);
    const std::size_t hop = static_cast<std::size_t>(settings.hopSamples);
    std::vector<std::complex<double>> frame(n);
    for (std::size_t first = 0; first + n <= result.pressure.size(); first += hop) {
        for (std::size_t i = 0; i < n; ++i)
            frame[i] = result.pressure[first + i] * hann[i];
        forwardFft(frame);
        std::vector<double> levels(bins, kCampbellFloor);
        double total = 0.0;
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double meanSquare = 2.0 * std::norm(frame[k]) / (static_cast<double>(n) * hannPower);
            total += meanSquare * weight[k];
            if (k < bins)
                levels[k] = decibels(meanSquare * weight[k]);
        }
        const std::size_t middle = first + n / 2;
        result.windowTime.push_back(static_cast<double>(middle) / result.sampleRate);
        result.windowSpeed.push_back(trace.speed[std::min(middle, trace.speed.size() - 1)]);
        result.windowLevelA.push_back(decibels(total));
        result.spectrumA.push_back(std::move(levels));
    }
    return result;
}

}  // namespace tessary::sim
