// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a Campbell diagram is read by: every strong line of a run-up is a harmonic of the phase
// frequency (a ray f = k p n / 60 through the origin, p rotor poles) or a stator mode ringing (a
// horizontal line). A line anywhere else would be drawn in the diagram with nothing to name it.
#include "sim/machine_parameters.h"
#include "sim/run_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessary::sim {
namespace {

TEST(RunUpOrdersTest, StrongestBinOfEachWindowLiesOnARayOrAModeLine)
{
    RunUpSettings settings;
    settings.sweep.startSpeed = 300.0;
    settings.sweep.endSpeed = 4000.0;
    settings.sweep.duration = 6.0;
    const DemoModel model;
    const RunUpResult runUp = computeRunUp(model, demoDefinition(1).point.control, settings);
    ASSERT_TRUE(runUp.complete);

    // A window's speed moves this much from its start to its end; a ray of order k smears over k
    // times the matching frequency span.
    const double windowSeconds = settings.windowSamples / runUp.sampleRate;
    const double speedSpan =
        (settings.sweep.endSpeed - settings.sweep.startSpeed) / settings.sweep.duration * windowSeconds;
    const double perOrder = MachineParameters::kRotorPoles / 60.0;  // Hz per rpm and order

    int checked = 0;
    for (std::size_t w = 0; w < runUp.spectrumA.size(); ++w) {
        if (runUp.windowTime[w] < 0.2)
            continue;  // the start from rest: flux building up, no steady stroke pattern yet
        const std::vector<double>& levels = runUp.spectrumA[w];
        const std::size_t strongest =
            static_cast<std::size_t>(std::max_element(levels.begin() + 1, levels.end()) - levels.begin());
        const double frequency = static_cast<double>(strongest) * runUp.binWidth;
        const double speed = runUp.windowSpeed[w];
        const int order = static_cast<int>(std::lround(frequency / (perOrder * speed)));
        const double rayTolerance = runUp.binWidth + 0.5 * order * perOrder * speedSpan;
        if (rayTolerance > perOrder * speed / 3.0)
            continue;  // rays this dense in one window are within a smear of each other: any bin is on one
        ++checked;
        const bool onRay = order >= 1 && std::abs(frequency - order * perOrder * speed) <= rayTolerance;
        const bool onMode = std::any_of(runUp.modes.begin(), runUp.modes.end(), [&](const StatorMode& mode) {
            return std::abs(frequency - mode.dampedFrequency()) <= 2.0 * runUp.binWidth;
        });
        EXPECT_TRUE(onRay || onMode) << "window at " << speed << " rpm: strongest bin " << frequency
                                     << " Hz is on no ray (nearest order " << order << ") and no mode line";
    }
    EXPECT_GT(checked, 60);
}

}  // namespace
}  // namespace tessary::sim
