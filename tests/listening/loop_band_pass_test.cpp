// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The band-pass of a loop on two tones, one inside the band and one outside, and its slope.
#include "demo/loop_band_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kRate = 44100.0;
constexpr std::size_t kLoop = 44100;  // one second: every whole-hertz tone lies on a bin

std::vector<float> tone(double frequency, double amplitude)
{
    std::vector<float> samples(kLoop);
    for (std::size_t i = 0; i < kLoop; ++i)
        samples[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / kRate));
    return samples;
}

// The level of one tone in a loop, by correlating with it (dB re full scale).
double toneLevel(const std::vector<float>& samples, double frequency)
{
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * double(i) / kRate;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    const double amplitude = 2.0 * std::hypot(re, im) / double(samples.size());
    return 20.0 * std::log10(amplitude);
}

TEST(LoopBandPass, KeepsTheToneInsideTheBandAndTakesTheOneOutsideDownByFortyDecibelsOrMore)
{
    struct Case {
        const char* name;
        double inside, outside;
        tessary::FrequencyBand band;
    };
    const Case cases[] = {
        {"chopping band, ring below", 2500.0, 1634.0, {2240.0, 2800.0}},
        {"hiss band, buzz below", 12000.0, 5200.0, {8000.0, 20000.0}},
        {"low band, ring above", 520.0, 1634.0, {450.0, 600.0}},
        // A third of an octave away: where a gentle filter would still let much through.
        {"neighbouring third octave", 1000.0, 1260.0, {891.0, 1122.0}},
    };
    for (const Case& c : cases) {
        std::vector<float> samples = tone(c.inside, 0.3);
        const std::vector<float> outside = tone(c.outside, 0.3);
        for (std::size_t i = 0; i < kLoop; ++i)
            samples[i] += outside[i];
        const std::vector<float> filtered = tessary::bandPassLoop(samples, kRate, c.band);
        EXPECT_NEAR(toneLevel(filtered, c.inside), toneLevel(samples, c.inside), 1.0) << c.name;
        EXPECT_LE(toneLevel(filtered, c.outside), toneLevel(samples, c.outside) - 40.0) << c.name;
    }
}

TEST(LoopBandPass, FallsFasterThanFortyEightDecibelsPerOctaveOnEitherSide)
{
    const tessary::FrequencyBand band{1000.0, 2000.0};
    // Half an octave out either side the gain must be 24 dB down at least: it is nothing.
    EXPECT_LE(tessary::bandPassGain(1000.0 / std::sqrt(2.0), band), std::pow(10.0, -24.0 / 20.0));
    EXPECT_LE(tessary::bandPassGain(2000.0 * std::sqrt(2.0), band), std::pow(10.0, -24.0 / 20.0));
    EXPECT_EQ(tessary::bandPassGain(1000.0, band), 1.0);
    EXPECT_EQ(tessary::bandPassGain(2000.0, band), 1.0);
}

}  // namespace
