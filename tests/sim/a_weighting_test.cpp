// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/a_weighting.h"
#include "sim/number_text.h"
#include "sim/report_file.h"
#include "sim/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessary::sim {
namespace {

TEST(AWeightingTest, MatchesTheStandardsTable)
{
    // The table's weightings at the exact base-ten frequencies 1000 * 10^(n / 10), n = -20..13,
    // rounded to 0.1 dB as tabulated (nominal 10 Hz .. 20 kHz).
    const double table[] = {-70.4, -63.4, -56.7, -50.5, -44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
                            -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,  0.0,   0.6,   1.0,   1.2,
                            1.3,   1.2,   1.0,   0.5,   -0.1,  -1.1,  -2.5,  -4.3,  -6.6,  -9.3};
    for (int n = -20; n <= 13; ++n) {
        const double frequency = 1000.0 * std::pow(10.0, n / 10.0);
        EXPECT_NEAR(aWeighting(frequency), table[n + 20], 0.1) << frequency << " Hz";
    }
}

TEST(AWeightingTest, OnePascalRmsAtOneKilohertzReads94DecibelsA)
{
    // 20 periods of 1 kHz in 8192 samples.
    const int count = 8192;
    const double sampleRate = count / 0.02;
    std::vector<double> pressure(count);
    for (int n = 0; n < count; ++n)
        pressure[n] = std::sqrt(2.0) * std::sin(2.0 * kPi * 1000.0 * n / sampleRate);
    const double level = aWeightedLevel(pressure, sampleRate);
    EXPECT_NEAR(level, 93.98, 0.01);
    EXPECT_EQ(fixedText(level, 1), "94.0");
    EXPECT_EQ(levelLine(level, 1.0).substr(levelLine(level, 1.0).find(':') + 1, 5), "94.0 ");
}

TEST(AWeightingTest, LevelSumsThePowerOfEveryHarmonic)
{
    // Two tones of equal weighted power read 3 dB above one; a 100 Hz tone reads 19.1 dB lower.
    // (The standard's rounded normalisation leaves 1 kHz a few ten-thousandths of a dB off 0.)
    const int count = 8192;
    const double sampleRate = count / 0.02;
    auto level = [&](std::initializer_list<std::pair<double, double>> tones) {
        std::vector<double> pressure(count, 0.0);
        for (auto [frequency, rms] : tones)
            for (int n = 0; n < count; ++n)
                pressure[n] += std::sqrt(2.0) * rms * std::sin(2.0 * kPi * frequency * n / sampleRate);
        return aWeightedLevel(pressure, sampleRate);
    };
    const double one = level({{1000.0, 0.1}});
    const double gain2k = std::pow(10.0, (aWeighting(1000.0) - aWeighting(2000.0)) / 20.0);
    EXPECT_NEAR(level({{1000.0, 0.1}, {2000.0, 0.1 * gain2k}}) - one, 10.0 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(level({{100.0, 0.1}}) - one, aWeighting(100.0) - aWeighting(1000.0), 1e-9);
    EXPECT_NEAR(aWeighting(100.0), -19.1, 0.05);
}

}  // namespace
}  // namespace tessary::sim
