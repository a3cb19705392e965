// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A run-up held at a demo's speed, with that demo's control, against the demo itself: the power of
// each harmonic of the revolution averaged over the run-up's last 20 revolutions (after the start
// from rest has died away), and the demo's, per A-weighted third octave. Shared by the run-up test
// and the table of the run-up's step.
#pragma once

#include "sim/a_weighting.h"
#include "sim/demo_files.h"
#include "sim/run_up.h"
#include "sim/units.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace tessary::sim::testing {

// A-weighted third-octave levels (dB) of a periodic signal given by the mean-square pressure of
// its harmonics, harmonic k at k * fundamental.
inline std::vector<double> thirdOctaveLevels(const std::vector<double>& harmonicPower, double fundamental,
                                             const std::vector<double>& centres)
{
    std::vector<double> levels;
    for (double centre : centres) {
        const double from = centre / std::pow(2.0, 1.0 / 6.0), to = centre * std::pow(2.0, 1.0 / 6.0);
        double sum = 0.0;
        for (std::size_t k = 1; k < harmonicPower.size(); ++k) {
            const double f = static_cast<double>(k) * fundamental;
            if (f >= from && f < to)
                sum += harmonicPower[k] * std::pow(10.0, aWeighting(f) / 10.0);
        }
        levels.push_back(10.0 * std::log10(sum / (kReferencePressure * kReferencePressure)));
    }
    return levels;
}

struct HeldRunUpBands {
    std::vector<double> centres;  // Hz, third octaves from 250 Hz
    std::vector<double> runUp;    // dB(A) in each
    std::vector<double> demo;     // dB(A) in each
};

// `revolution` is the demo's revolution in audio samples (a whole number at its speed); the run-up
// lasts `duration` seconds with `stepsPerSample` steps of the drive per sample; the bands go up
// to `highestCentre`.
inline HeldRunUpBands heldRunUpBands(const DemoModel& model, int demoNumber, std::size_t revolution, double duration,
                                     int stepsPerSample, double highestCentre)
{
    constexpr std::size_t kRevolutions = 20;
    const DemoDefinition& demo = demoDefinition(demoNumber);
    RunUpSettings settings;
    settings.sweep.startSpeed = settings.sweep.endSpeed = demo.point.speed;
    settings.sweep.duration = duration;
    settings.sweep.stepsPerSample = stepsPerSample;
    const RunUpResult runUp = computeRunUp(model, demo.point.control, settings);
    const DemoResult steady = model.compute(demo);

    const double n = static_cast<double>(revolution);
    std::vector<double> runUpPower(revolution / 2, 0.0);
    for (std::size_t r = 0; r < kRevolutions; ++r) {
        const std::size_t first = runUp.pressure.size() - (r + 1) * revolution;
        for (std::size_t k = 1; k < revolution / 2; ++k) {
            std::complex<double> sum = 0.0;
            for (std::size_t i = 0; i < revolution; ++i)
                sum += runUp.pressure[first + i]
                       * std::polar(1.0, -2.0 * kPi * static_cast<double>(k * i % revolution) / n);
            runUpPower[k] += 2.0 * std::norm(sum) / (n * n * kRevolutions);
        }
    }
    const std::size_t size = steady.sound.spectrum.size();
    std::vector<double> steadyPower(size / 2, 0.0);
    for (std::size_t k = 1; k < size / 2; ++k)
        steadyPower[k] = 2.0 * std::norm(steady.sound.spectrum[k]) / (double(size) * double(size));

    HeldRunUpBands bands;
    for (double centre = 250.0; centre < highestCentre; centre *= std::pow(2.0, 1.0 / 3.0))
        bands.centres.push_back(centre);
    const double fundamental = demo.point.speed / 60.0;
    bands.runUp = thirdOctaveLevels(runUpPower, fundamental, bands.centres);
    bands.demo = thirdOctaveLevels(steadyPower, fundamental, bands.centres);
    return bands;
}

}  // namespace tessary::sim::testing
