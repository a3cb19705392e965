// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up: one continuous run of the drive model through a sweep of the speed.
#include "held_run_up.h"
#include "sim/a_weighting.h"
#include "sim/demo_files.h"
#include "sim/run_up.h"
#include "sim/run_up_files.h"
#include "sim/units.h"
#include "sim/wave_calibration.h"
#include "sim/wave_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace tessary::sim {
namespace {

const DemoModel& model()
{
    static const DemoModel shared;
    return shared;
}

TEST(RunUpTest, AtConstantSpeedItSoundsAsTheSteadyDemo)
{
    // Demo 1's drive held at 3000 rpm, stepped as finely as the demos are. A revolution is 882
    // audio samples: the power of each harmonic is averaged over the last 20 revolutions, after
    // the start from rest has died away.
    const testing::HeldRunUpBands bands = testing::heldRunUpBands(model(), 1, 882, 0.6, 46, 11000.0);
    const std::vector<double>& centres = bands.centres;
    const std::vector<double>& fromRunUp = bands.runUp;
    const std::vector<double>& fromDemo = bands.demo;
    const double loudest = *std::max_element(fromDemo.begin(), fromDemo.end());
    int compared = 0;
    for (std::size_t b = 0; b < centres.size(); ++b) {
        if (fromDemo[b] < loudest - 50.0)
            continue;  // a band without a line of its own: leakage and rounding only
        ++compared;
        // Far under the ring lies the chopping hiss, whose instants wander from one revolution
        // to the next: one revolution of it (the demo) against twenty (the run-up) differs a
        // little more.
        const double tolerance = fromDemo[b] < loudest - 30.0 ? 1.5 : 0.5;
        EXPECT_NEAR(fromRunUp[b], fromDemo[b], tolerance) << std::lround(centres[b]) << " Hz";
    }
    EXPECT_GE(compared, 12);
}

TEST(RunUpTest, LevelPeaksWhereAHarmonicMeetsTheOvalisingModeAndNotWhereTheStrokesCancel)
{
    // Through 3000 rpm the 10th, 9th and 8th harmonics of the phase frequency (4 per revolution)
    // cross the ovalising mode. The 9th is a stroke harmonic, common to the three phases, which
    // the mode's shape cancels: the level swells at the 10th and the 8th and not at the 9th.
    RunUpSettings settings;
    settings.sweep.startSpeed = 2500.0;
    settings.sweep.endSpeed = 3700.0;
    settings.sweep.duration = 2.4;
    const RunUpResult runUp = computeRunUp(model(), demoDefinition(1).point.control, settings);
    const double mode = ovalisingMode(runUp.modes).dampedFrequency();
    const double tenth = 60.0 * mode / (4.0 * 10.0), ninth = 60.0 * mode / (4.0 * 9.0),
                 eighth = 60.0 * mode / (4.0 * 8.0);
    ASSERT_GT(tenth, settings.sweep.startSpeed + 100.0);
    ASSERT_LT(eighth, settings.sweep.endSpeed - 100.0);

    auto peakBetween = [&](double from, double to) {
        std::size_t best = 0;
        double level = -1e9;
        for (std::size_t w = 0; w < runUp.windowSpeed.size(); ++w)
            if (runUp.windowSpeed[w] >= from && runUp.windowSpeed[w] < to && runUp.windowLevelA[w] > level) {
                level = runUp.windowLevelA[w];
                best = w;
            }
        return best;
    };
    const std::size_t first = peakBetween(settings.sweep.startSpeed, 0.5 * (tenth + ninth));
    const std::size_t second = peakBetween(0.5 * (ninth + eighth), settings.sweep.endSpeed);
    // Within the 1.8 % half-power width of the mode; a window moves the speed by 0.8 %.
    EXPECT_NEAR(runUp.windowSpeed[first], tenth, 0.015 * tenth);
    EXPECT_NEAR(runUp.windowSpeed[second], eighth, 0.015 * eighth);
    const std::size_t atNinth = peakBetween(ninth - 30.0, ninth + 30.0);
    EXPECT_GT(runUp.windowLevelA[first] - runUp.windowLevelA[atNinth], 6.0);
    EXPECT_GT(runUp.windowLevelA[second] - runUp.windowLevelA[atNinth], 6.0);
}

TEST(RunUpTest, FilesFadeInAndOutAndHoldOneLinePerWindow)
{
    RunUpSettings settings;
    settings.sweep.startSpeed = 1000.0;
    settings.sweep.endSpeed = 2000.0;
    settings.sweep.duration = 0.5;
    const RunUpResult runUp = computeRunUp(model(), demoDefinition(1).point.control, settings);

    const RunUpSound sound = runUpSound(runUp);
    ASSERT_EQ(sound.samples.size(), runUp.pressure.size());
    EXPECT_EQ(sound.samples.front(), 0);
    EXPECT_EQ(sound.samples.back(), 0);
    // Past the fades the sound is the pressure itself.
    const std::vector<int16_t> plain = toPcm(runUp.pressure, sound.fullScale);
    const std::size_t fade = static_cast<std::size_t>(kRunUpFade * runUp.sampleRate);
    EXPECT_LE(kRunUpFade, 0.020);
    EXPECT_TRUE(std::equal(plain.begin() + fade, plain.end() - fade, sound.samples.begin() + fade));
    EXPECT_NE(std::count(plain.begin(), plain.begin() + fade, 0), fade) << "the fade has something to fade";
    // Its file states the full scale it was written at.
    const std::string file = runUpSoundFile(runUp);
    const auto stated = calibrationOf(std::as_bytes(std::span(file)));
    ASSERT_TRUE(stated);
    EXPECT_EQ(stated->fullScale, sound.fullScale);

    std::istringstream text(campbellFileText(runUp));
    int one = 0, windows = 0, alsoOne = 0, columns = 0;
    text >> one >> windows >> alsoOne >> columns;
    ASSERT_EQ(windows, static_cast<int>(runUp.windowSpeed.size()));
    ASSERT_GT(windows, 5);
    EXPECT_EQ(columns, 3 + static_cast<int>(runUp.spectrumA.front().size()));
    EXPECT_EQ(columns, 3 + static_cast<int>(std::floor(10000.0 / runUp.binWidth)) + 1);
    std::vector<double> values;
    for (double value; text >> value;)
        values.push_back(value);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(windows) * columns);
    for (int w = 1; w < windows; ++w)
        EXPECT_GT(values[w * columns + 1], values[(w - 1) * columns + 1]) << "the speed rises window by window";
}

TEST(RunUpTest, StopsWhenAskedAndSaysSo)
{
    RunUpSettings settings;
    settings.sweep.duration = 12.0;
    int asked = 0;
    const RunUpResult runUp = computeRunUp(model(), demoDefinition(1).point.control, settings, [&](double done) {
        EXPECT_GE(done, 0.0);
        return ++asked < 5;
    });
    EXPECT_FALSE(runUp.complete);
    EXPECT_LT(runUp.pressure.size(), static_cast<std::size_t>(0.1 * runUp.sampleRate));
}

}  // namespace
}  // namespace tessary::sim
