// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: how far the run-up's coarser step moves the sound from the demos'. A run-up held at
// a demo's speed, with that demo's control, against the demo itself: the power of each harmonic
// of the revolution over the last 20 revolutions, per A-weighted third octave, in every band
// within 50 dB of the loudest; at 3000 rpm (demo 1, which does not chop) and at 1000 rpm (demo
// 3, which chops hard), with the run-up's step and with the demos'.
//
//   build/release/tests/sim/sim_run_up_step_table
#include "sim/a_weighting.h"
#include "sim/demo_files.h"
#include "sim/run_up.h"
#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace tessary::sim {
namespace {

const DemoModel& model()
{
    static const DemoModel shared;
    return shared;
}

// A-weighted third-octave levels (dB) of a periodic signal given by the mean-square pressure of
// its harmonics, harmonic k at k * fundamental.
std::vector<double> thirdOctaveLevels(const std::vector<double>& harmonicPower, double fundamental,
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

// A revolution at the demo's speed must be a whole number of audio samples.
void measureAt(int demoNumber, std::size_t revolution, int stepsPerSample)
{
    const DemoDefinition& demo = demoDefinition(demoNumber);
    RunUpSettings settings;
    settings.sweep.startSpeed = settings.sweep.endSpeed = demo.point.speed;
    constexpr std::size_t kRevolutions = 20;
    settings.sweep.duration = (28.0 * revolution) / 44100.0;
    settings.sweep.stepsPerSample = stepsPerSample;
    const RunUpResult runUp = computeRunUp(model(), demo.point.control, settings);
    const DemoResult steady = model().compute(demo);
    std::vector<double> runUpPower(revolution / 2, 0.0);
    for (std::size_t r = 0; r < kRevolutions; ++r) {
        const std::size_t first = runUp.pressure.size() - (r + 1) * revolution;
        for (std::size_t k = 1; k < revolution / 2; ++k) {
            std::complex<double> sum = 0.0;
            for (std::size_t i = 0; i < revolution; ++i)
                sum += runUp.pressure[first + i]
                       * std::polar(1.0, -2.0 * kPi * static_cast<double>(k * i % revolution) / double(revolution));
            runUpPower[k] += 2.0 * std::norm(sum) / (double(revolution) * double(revolution) * kRevolutions);
        }
    }
    const std::size_t n = steady.sound.spectrum.size();
    std::vector<double> steadyPower(n / 2, 0.0);
    for (std::size_t k = 1; k < n / 2; ++k)
        steadyPower[k] = 2.0 * std::norm(steady.sound.spectrum[k]) / (double(n) * double(n));
    std::vector<double> centres;
    for (double centre = 250.0; centre < 21000.0; centre *= std::pow(2.0, 1.0 / 3.0))
        centres.push_back(centre);
    const double fundamental = demo.point.speed / 60.0;
    const auto a = thirdOctaveLevels(runUpPower, fundamental, centres);
    const auto b = thirdOctaveLevels(steadyPower, fundamental, centres);
    const double loudest = *std::max_element(b.begin(), b.end());
    double below = 0, above = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (b[i] < loudest - 50.0)
            continue;
        const double d = a[i] - b[i];
        std::printf("demo %d steps %d %6.0f Hz demo %5.1f run-up %5.1f diff %+5.1f\n", demoNumber, stepsPerSample,
                    centres[i], b[i], a[i], d);
        if (centres[i] < 5000.0)
            below = std::max(below, std::abs(d));
        else
            above = std::max(above, std::abs(d));
    }
    std::printf("demo %d steps %d: below 5 kHz within %.1f dB, above within %.1f dB\n", demoNumber, stepsPerSample,
                below, above);
}
}  // namespace
}  // namespace tessary::sim

int main()
{
    const int runUpStep = tessary::sim::SweepSettings{}.stepsPerSample, demoStep = 46;
    tessary::sim::measureAt(1, 882, runUpStep);
    tessary::sim::measureAt(3, 2646, runUpStep);
    tessary::sim::measureAt(3, 2646, demoStep);
}
