// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/loudness.h"
#include "sim/psychoacoustics/segment_loudness.h"

#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tessary::psychoacoustics {
namespace {

using testing::tone;

// The stationary reference cases of the loudness standard's annex (free field), with its
// tolerance: 5 % or 0.1 sone, whichever is larger. The tones are signals, measured through the
// 1/3-octave filters; the machinery noise is given as band levels. The first case is the
// definition of the sone.
double tolerance(double sone)
{
    return std::max(0.05 * sone, 0.1);
}

TEST(Loudness, MeetsTheReferenceCases)
{
    struct ToneCase {
        double frequency, level, sone;
    };
    for (const ToneCase& c : {ToneCase{1000.0, 40.0, 1.0}, ToneCase{250.0, 80.0, 14.655}, ToneCase{1000.0, 60.0, 4.019},
                              ToneCase{4000.0, 40.0, 1.549}})
        EXPECT_NEAR(loudnessOf(tone(c.frequency, c.level)).sone, c.sone, tolerance(c.sone))
            << c.frequency << " Hz at " << c.level << " dB";
    const ThirdOctaveLevels machineryNoise{-60, -60, 78, 79, 89, 72, 80, 89, 75, 87, 85, 79, 86, 80,
                                           71,  70,  72, 71, 72, 74, 69, 65, 67, 77, 68, 58, 45, 30};
    EXPECT_NEAR(loudnessOfBands(machineryNoise).sone, 83.296, tolerance(83.296));
    EXPECT_NEAR(loudnessOf(tone(1000.0, 40.0)).phon, 40.0, 0.5);
}

// Above 40 phon every 10 phon doubles the loudness; at 1 kHz a tone's phon is its level in dB.
TEST(Loudness, DoublesPerTenPhonAtOneKilohertz)
{
    double previous = 0.0;
    for (double level = 40.0; level <= 100.0; level += 10.0) {
        const Loudness loudness = loudnessOf(tone(1000.0, level));
        EXPECT_NEAR(loudness.phon, level, 1.0) << level << " dB";
        if (previous > 0.0)
            EXPECT_NEAR(loudness.sone / previous, 2.0, 0.15) << level << " dB";
        previous = loudness.sone;
    }
}

TEST(Loudness, RisesWithLevelAtEveryFrequency)
{
    for (double frequency : {31.5, 100.0, 400.0, 3150.0, 10000.0}) {
        double previous = -1.0;
        for (double level = 0.0; level <= 110.0; level += 5.0) {
            const double sone = loudnessOf(tone(frequency, level)).sone;
            EXPECT_GE(sone, previous) << frequency << " Hz, " << level << " dB";
            previous = sone;
        }
        EXPECT_GT(previous, 0.0) << frequency << " Hz";
    }
}

// Below the threshold in quiet, and for silence, there is nothing to hear.
TEST(Loudness, IsZeroForInaudibleSounds)
{
    EXPECT_EQ(loudnessOf(tone(1000.0, 0.0)).sone, 0.0);
    EXPECT_EQ(loudnessOf(tone(50.0, 30.0)).sone, 0.0);
    EXPECT_EQ(loudnessOf({}).sone, 0.0);
    EXPECT_EQ(loudness(nullptr, 0, 44100.0).sone, 0.0);
    const std::vector<float> silence(4410, 0.0f);
    EXPECT_EQ(loudness(silence.data(), silence.size(), 44100.0).sone, 0.0);
}

// From samples in Pa: a loop of whole periods puts the tone on one line.
TEST(Loudness, OfSampledPressure)
{
    const double rate = 44100.0;
    const double amplitude = std::sqrt(2.0) * 20e-6 * std::pow(10.0, 60.0 / 20.0);
    std::vector<float> pressure(44100);
    for (std::size_t n = 0; n < pressure.size(); ++n)
        pressure[n] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * n / rate));
    EXPECT_NEAR(loudness(pressure.data(), pressure.size(), rate).sone, 4.019, tolerance(4.019));
    // A sample that is not a number makes the signal unusable, not loud.
    pressure[10] = std::nanf("");
    EXPECT_EQ(loudness(pressure.data(), pressure.size(), rate).sone, 0.0);
}

// Each band a sixth-order Butterworth band-pass: a tone at a band's centre keeps its level there
// and is 18.3 dB down in the next bands, far more further off; at the edge between two bands it is 3 dB down in both.
TEST(Loudness, ThirdOctaveBandsFilterTheLines)
{
    const ThirdOctaveLevels centred = thirdOctaveLevels(tone(1000.0, 60.0));
    EXPECT_NEAR(centred[16], 60.0, 0.01);
    EXPECT_NEAR(centred[15], 60.0 - 18.3, 0.1);
    EXPECT_NEAR(centred[17], 60.0 - 18.3, 0.1);
    EXPECT_LT(centred[13], 60.0 - 45.0);  // three bands away
    const ThirdOctaveLevels atEdge = thirdOctaveLevels(tone(1000.0 * std::pow(10.0, 0.05), 60.0));
    EXPECT_NEAR(atEdge[16], 60.0 - 3.01, 0.01);
    EXPECT_NEAR(atEdge[17], 60.0 - 3.01, 0.01);
}

}  // namespace
}  // namespace tessary::psychoacoustics

namespace tessary::psychoacoustics {
namespace {

// A 1 kHz tone at 40 dB for one second, then at 60 dB: each segment has the loudness of the
// stationary tone it lies in, the Hann window and a frequency between lines notwithstanding.
TEST(SegmentLoudness, FollowsTheLevelOfEachSegment)
{
    const double rate = 44100.0, frequency = 1001.3;
    std::vector<double> pressure(2 * 44100);
    for (std::size_t n = 0; n < pressure.size(); ++n) {
        const double level = n < 44100 ? 40.0 : 60.0;
        pressure[n] = std::sqrt(2.0) * 20e-6 * std::pow(10.0, level / 20.0)
                      * std::sin(2.0 * std::numbers::pi * frequency * n / rate);
    }
    const std::vector<double> centres = {0.0, 0.5, 0.95, 1.5, 2.0};
    const std::vector<double> sone = segmentLoudness(pressure, rate, centres, 4096);
    ASSERT_EQ(sone.size(), centres.size());
    const double soft = loudnessOf(tone(frequency, 40.0)).sone, loud = loudnessOf(tone(frequency, 60.0)).sone;
    EXPECT_NEAR(sone[0], soft, 0.05 * soft) << "cut at the start";
    EXPECT_NEAR(sone[1], soft, 0.05 * soft);
    EXPECT_NEAR(sone[2], soft, 0.05 * soft) << "ends 0.003 s before the step";
    EXPECT_NEAR(sone[3], loud, 0.05 * loud);
    EXPECT_NEAR(sone[4], loud, 0.05 * loud) << "cut at the end";
    EXPECT_EQ(segmentLoudness(pressure, 0.0, centres, 4096), std::vector<double>(centres.size(), 0.0));
}

}  // namespace
}  // namespace tessary::psychoacoustics
