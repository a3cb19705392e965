// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/tonality.h"

#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessary::psychoacoustics {
namespace {

using testing::flatNoise;
using testing::meanSquareAt;
using testing::mixed;

// A tone over noise of flat density, lines 1 Hz apart from 20 Hz to 8 kHz. The expected ratios
// follow from the critical bandwidths by hand: with density D and tone power P,
// TNR = 10 lg(P / (D df_M)) and PR = 10 lg((P + D df_M) / (D (df_L + df_U) / 2)), where below
// 171.4 Hz D df_L is D * 100 Hz.
struct ToneInNoise {
    double frequency;
    double toneOverDensity;  // dB: 10 lg(P / (D * 1 Hz))
    double prominenceRatio;
    double toneToNoiseRatio;
    bool prominent;
};

TEST(Tonality, ToneInNoiseGivesTheFormulasRatios)
{
    const std::vector<ToneInNoise> cases = {
        {1000.0, 35.0, 13.065, 12.899, true},
        {2500.0, 35.0, 9.539, 9.134, true},
        {500.0, 30.0, 9.753, 9.309, false},  // under 9 + 10 lg 2 = 12.0 dB
        {150.0, 30.0, 10.320, 9.930, false},
    };
    const double density = meanSquareAt(20.0);
    for (const ToneInNoise& c : cases) {
        std::vector<PowerLine> noise = flatNoise(20.0, 8000.0, 0.0);
        for (PowerLine& line : noise)
            line.meanSquare = density;
        const std::vector<PowerLine> lines =
            mixed(noise, {{c.frequency, density * std::pow(10.0, c.toneOverDensity / 10.0)}});
        const std::optional<Tone> found = mostProminentTone(lines);
        ASSERT_TRUE(found) << c.frequency << " Hz";
        EXPECT_EQ(found->frequency, c.frequency);
        EXPECT_NEAR(found->prominenceRatio, c.prominenceRatio, 0.1) << c.frequency << " Hz";
        EXPECT_NEAR(found->toneToNoiseRatio, c.toneToNoiseRatio, 0.1) << c.frequency << " Hz";
        EXPECT_EQ(found->prominent, c.prominent) << c.frequency << " Hz";
    }
}

TEST(Tonality, CriticalBandwidthAndCriterion)
{
    EXPECT_NEAR(criticalBandwidth(1000.0), 162.2, 0.1);
    EXPECT_NEAR(criticalBandwidth(0.0), 100.0, 1e-9);
    EXPECT_NEAR(prominenceCriterion(100.0), 19.0, 1e-9);
    EXPECT_NEAR(prominenceCriterion(4000.0), 9.0, 1e-9);
}

// Of two tones at one level, the one whose neighbourhood is quieter stands out more; a tone alone
// has no noise against it; outside 89.1 Hz ... 11.22 kHz, or below hearing, no tone is judged.
TEST(Tonality, PicksTheToneThatStandsOutMost)
{
    const std::vector<PowerLine> noise = flatNoise(20.0, 8000.0, 50.0);
    const std::vector<PowerLine> buried = mixed(noise, flatNoise(1800.0, 2600.0, 55.0, 5.0));
    const std::vector<PowerLine> lines = mixed(buried, {{700.0, meanSquareAt(45.0)}, {2200.0, meanSquareAt(45.0)}});
    ASSERT_TRUE(mostProminentTone(lines));
    EXPECT_EQ(mostProminentTone(lines)->frequency, 700.0);

    const std::optional<Tone> alone = mostProminentTone(testing::tone(440.0, 62.0));
    ASSERT_TRUE(alone);
    EXPECT_TRUE(std::isinf(alone->prominenceRatio) && std::isinf(alone->toneToNoiseRatio) && alone->prominent);

    // The rounding noise of a transform lies far below hearing: it holds no tone, and a strong
    // line before it does not hide it from the band sums.
    const std::vector<PowerLine> rounded = mixed(flatNoise(20.0, 8000.0, -200.0), testing::tone(1000.0, 94.0));
    ASSERT_TRUE(mostProminentTone(rounded));
    EXPECT_EQ(mostProminentTone(rounded)->frequency, 1000.0);

    // A series of strong lines 40 Hz apart (weaker ones between) that ends in a weak one: with nothing above it, the
    // weak line's band stands out of the empty band above; it is no tone all the same, since
    // stronger lines share its band.
    std::vector<PowerLine> series;
    for (double f = 500.0; f < 3000.0; f += 40.0) {
        series.push_back({f - 20.0, meanSquareAt(54.0)});
        series.push_back({f, meanSquareAt(60.0)});
    }
    series.push_back({3000.0, meanSquareAt(40.0)});
    series.push_back({3020.0, meanSquareAt(50.0)});
    ASSERT_TRUE(mostProminentTone(series));
    const double found = mostProminentTone(series)->frequency;
    EXPECT_NE(found, 3020.0);
    EXPECT_EQ(std::fmod(found - 500.0, 40.0), 0.0) << found << " Hz is one of the strong lines";

    EXPECT_FALSE(mostProminentTone(testing::tone(60.0, 80.0)));
    EXPECT_FALSE(mostProminentTone(testing::tone(12500.0, 80.0)));
    EXPECT_FALSE(mostProminentTone(testing::tone(1000.0, 2.0)));
}

}  // namespace
}  // namespace tessary::psychoacoustics
