// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/sharpness.h"

#include "test_signals.h"

#include <gtest/gtest.h>

namespace tessary::psychoacoustics {
namespace {

using testing::flatNoise;

double sharpnessOf(const std::vector<PowerLine>& lines)
{
    return sharpness(loudnessOf(lines));
}

// The unit: narrow-band noise one critical band wide (920 ... 1080 Hz) at 1 kHz and 60 dB.
TEST(Sharpness, IsOneAcumForTheReferenceNoise)
{
    EXPECT_NEAR(sharpnessOf(flatNoise(920.0, 1080.0, 60.0)), 1.0, 0.05);
}

// Narrow-band noises one critical band wide: the higher the band, the sharper, and steeply so
// above 15.8 Bark (about 3 kHz) where the weighting rises.
TEST(Sharpness, RisesWithTheBandsFrequency)
{
    struct Band {
        double from, to;
    };
    const std::vector<Band> bands = {{150, 250}, {450, 550}, {920, 1080}, {2000, 2320}, {4000, 4700}, {8500, 10500}};
    double previous = 0.0;
    for (const Band& band : bands) {
        const double sharp = sharpnessOf(flatNoise(band.from, band.to, 60.0));
        EXPECT_GT(sharp, previous) << band.from << " Hz";
        previous = sharp;
    }
    EXPECT_GT(previous, 3.0);
    EXPECT_EQ(sharpnessOf({}), 0.0);
}

}  // namespace
}  // namespace tessary::psychoacoustics
