// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each lesson of the demo set lets a listener hear, checked on the computed pressure. Every
// check holds with the stator's natural frequencies moved by -5 % to +5 % and with every demo's
// speed moved by 2 % either way, so that no lesson rests on a harmonic that happens to meet a mode;
// the figures the reports' "Listen for" lines give are measured here too.
#include "lesson_measures.h"

#include "sim/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace tessary::sim {
namespace {

// Each demo computed once per variation.
const Measured& measured(const Variation& v, int demo)
{
    static std::map<std::tuple<double, double, int>, std::unique_ptr<Measured>> cache;
    auto& slot = cache[{v.frequencyScale, v.speedScale, demo}];
    if (!slot)
        slot = std::make_unique<Measured>(measure(demoDefinition(demo), v));
    return *slot;
}

class AudibleContrastTest : public ::testing::TestWithParam<Variation> {};

// The band series (same speed and torque): each band chops in an octave of its own, near the
// frequency its report names.
struct Chopping {
    int demo;
    double from, to;    // Hz, the octave
    double stated;      // Hz, within 6 %
    const char* named;  // as the report's "Listen for" line gives it
};
const Chopping kChopping[] = {
    {5, 8000.0, 16000.0, 12000.0, "near 12 kHz"},  // 0.2 A
    {3, 4000.0, 8000.0, 5200.0, "near 5.2 kHz"},   // 0.5 A
    {6, 2000.0, 4000.0, 2700.0, "near 2.7 kHz"},   // 1 A
    {7, 500.0, 1000.0, 520.0, "near 520 Hz"},      // 3 A
};

TEST_P(AudibleContrastTest, EachBandChopsInAnOctaveOfItsOwn)
{
    const Variation v = GetParam();
    for (const Chopping& c : kChopping) {
        const double chopping = choppingFrequency(measured(v, c.demo).result);
        EXPECT_GE(chopping, c.from) << "demo " << c.demo;
        EXPECT_LT(chopping, c.to) << "demo " << c.demo;
        EXPECT_NEAR(chopping, c.stated, 0.06 * c.stated) << "demo " << c.demo;
        EXPECT_NE(std::string(demoDefinition(c.demo).listenFor).find(c.named), std::string::npos) << "demo " << c.demo;
    }
}

TEST_P(AudibleContrastTest, ComparedDemosDifferWhenMatchedInLevel)
{
    // Pairs the tour compares: brought to the same A-weighted level, they still differ by 6 dB in
    // some 1/3-octave band that is heard (within 20 dB of the strongest). Not yet so for 0.2 A,
    // 0.5 A and 3 A among themselves (the ring dominates all three alike), for 1 against 9 or
    // for 9 against 10 at every stator frequency.
    const Variation v = GetParam();
    const std::pair<int, int> pairs[] = {{3, 6}, {5, 6}, {6, 7}, {9, 11}, {8, 3}};
    for (const auto& [a, b] : pairs)
        EXPECT_GE(matchedBandContrast(measured(v, a), measured(v, b)), 6.0) << "demo " << a << " against demo " << b;
}

TEST_P(AudibleContrastTest, SpeedSetsTheRhythm)
{
    // Demos 1 to 4: averaged round the stator, the sound swells once per stroke (three phases,
    // four rotor poles: 12 strokes a revolution); the lines lie on the phase frequency's harmonics.
    const Variation v = GetParam();
    for (int demo : {1, 2, 3, 4}) {
        const double speed = demoDefinition(demo).point.speed * v.speedScale;
        const double strokeRate = 12.0 * speed / 60.0;
        EXPECT_NEAR(envelopeRate(measured(v, demo)), strokeRate, 0.01 * strokeRate) << "demo " << demo;
        EXPECT_GT(measured(v, demo).spectrum->shareOnHarmonics(strokeRate / 3.0), 0.9) << "demo " << demo;
    }
}

TEST_P(AudibleContrastTest, NoStrongestLineRestsOnACoincidence)
{
    const Variation v = GetParam();
    for (int demo = 1; demo <= kDemoCount; ++demo) {
        if (demo == 8)
            continue;
        EXPECT_EQ(coincidence(measured(v, demo)), "") << "demo " << demo;
    }
}

// What the reports say, as measured: the demo that reads higher than the other in the A-weighted
// level of a band, by the range the report gives, under every variation.
struct Claim {
    int demo;  // whose "Listen for" line gives the range
    int louder, quieter;
    double from, to;   // Hz
    double low, high;  // dB
};
const Claim kClaims[] = {
    {5, 5, 6, 8000.0, 16000.0, 1.5, 9.0}, {5, 5, 7, 8000.0, 16000.0, 1.5, 9.0}, {7, 7, 3, 500.0, 1000.0, 4.0, 6.0},
    {7, 7, 5, 500.0, 1000.0, 4.0, 6.0},   {7, 7, 6, 500.0, 1000.0, 4.0, 6.0},   {8, 8, 3, 2400.0, 2600.0, 17.0, 20.0},
    {8, 8, 3, 0.0, 1e9, 2.0, 8.0},        {9, 1, 9, 2800.0, 20000.0, 5.0, 9.0}, {10, 9, 10, 0.0, 1e9, 3.0, 8.0},
    {11, 9, 11, 0.0, 1e9, 9.0, 15.0},
};

TEST_P(AudibleContrastTest, StatedFiguresHold)
{
    const Variation v = GetParam();
    for (const Claim& c : kClaims) {
        const double difference = measured(v, c.louder).spectrum->bandLevelA(c.from, c.to)
                                  - measured(v, c.quieter).spectrum->bandLevelA(c.from, c.to);
        EXPECT_GE(difference, c.low) << "demo " << c.louder << " against demo " << c.quieter;
        EXPECT_LE(difference, c.high) << "demo " << c.louder << " against demo " << c.quieter;
        const std::string range = fixedText(c.low, c.low == std::floor(c.low) ? 0 : 1) + " to "
                                  + fixedText(c.high, c.high == std::floor(c.high) ? 0 : 1) + " dB";
        EXPECT_NE(std::string(demoDefinition(c.demo).listenFor).find(range), std::string::npos)
            << "demo " << c.demo << " names " << range;
    }
}

INSTANTIATE_TEST_SUITE_P(StatorAndSpeed, AudibleContrastTest, ::testing::ValuesIn(kVariations),
                         [](const ::testing::TestParamInfo<Variation>& info) {
                             return "f" + std::to_string(std::lround(100 * info.param.frequencyScale)) + "_n"
                                    + std::to_string(std::lround(100 * info.param.speedScale));
                         });

}  // namespace
}  // namespace tessary::sim
