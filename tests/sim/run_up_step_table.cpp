// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: how far the run-up's coarser step moves the sound from the demos'. A run-up held at
// a demo's speed, with that demo's control, against the demo itself: the power of each harmonic
// of the revolution over the last 20 revolutions, per A-weighted third octave, in every band
// within 50 dB of the loudest; at 3000 rpm (demo 1, which does not chop) and at 1000 rpm (demo
// 3, which chops hard), with the run-up's step and with the demos'.
//
//   build/release/tests/sim/sim_run_up_step_table
#include "held_run_up.h"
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

// A revolution at the demo's speed must be a whole number of audio samples.
void measureAt(int demoNumber, std::size_t revolution, int stepsPerSample)
{
    const testing::HeldRunUpBands bands = testing::heldRunUpBands(
        model(), demoNumber, revolution, (28.0 * revolution) / 44100.0, stepsPerSample, 21000.0);
    const std::vector<double>& centres = bands.centres;
    const std::vector<double>& a = bands.runUp;
    const std::vector<double>& b = bands.demo;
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
