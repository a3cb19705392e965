// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace tessary::sim {
namespace {

// A loop of 4410 samples (0.1 s): a 1 kHz tone whose amplitude swells from quiet to loud and back.
std::vector<int16_t> swellingTone(double quiet, double loud, double quietAt)
{
    std::vector<int16_t> loop(4410);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double t = static_cast<double>(i) / loop.size();
        const double envelope =
            quiet + (loud - quiet) * 0.5 * (1.0 - std::cos(2.0 * 3.141592653589793 * (t - quietAt)));
        loop[i] = static_cast<int16_t>(std::lround(envelope * std::sin(2.0 * 3.141592653589793 * 100.0 * t + 0.3)));
    }
    return loop;
}

TEST(DemoSoundTest, LoopStartsAtTheQuietestRisingZeroCrossing)
{
    for (double quietAt : {0.0, 0.25, 0.7}) {
        const std::vector<int16_t> loop = swellingTone(300.0, 20000.0, quietAt);
        const std::size_t start = quietRisingCrossing(loop);
        SCOPED_TRACE(quietAt);
        EXPECT_LT(loop[(start + loop.size() - 1) % loop.size()], 0);
        EXPECT_GE(loop[start], 0);
        EXPECT_LE(loop[start], 327);
        // Within one period (44 samples) of where the swell is quietest.
        const double where = static_cast<double>(start) / loop.size();
        const double distance = std::abs(where - quietAt);
        EXPECT_LT(std::min(distance, 1.0 - distance) * loop.size(), 45.0);
    }
}

TEST(DemoSoundTest, ASteepCrossingWithinOnePercentWinsOverAQuieterOneAboveIt)
{
    // Two rising crossings: one quiet but landing at 1000, one loud landing at 100.
    std::vector<int16_t> loop(200, 0);
    for (std::size_t i = 0; i < 100; ++i)
        loop[i] = static_cast<int16_t>(i < 50 ? -5 : 1000);
    for (std::size_t i = 100; i < 200; ++i)
        loop[i] = static_cast<int16_t>(i < 150 ? -20000 : 100);
    EXPECT_EQ(quietRisingCrossing(loop), 150u);
}

}  // namespace
}  // namespace tessary::sim
