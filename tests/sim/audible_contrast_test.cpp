// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each lesson of the demo set lets a listener hear, checked on the computed pressure. Every
// check holds with the stator's natural frequencies moved by -5 % to +5 % and with every demo's
// speed moved by 2 % either way, so that no lesson rests on a harmonic that happens to meet a mode;
// the figures the reports' "Listen for" lines give are measured here too.
#include "lesson_measures.h"

#include "sim/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The tour's table of what each comparison lets a listener tell apart: the line that starts
// with `row` must give the range.
std::string tourLine(const std::string& row)
{
    static const std::string readme = [] {
        std::ifstream file(std::filesystem::path(TESSARY_SOURCE_DIR) / "README.md");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    const std::size_t at = readme.find("\n" + row);
    if (at == std::string::npos)
        return {};
    return readme.substr(at + 1, readme.find('\n', at + 1) - at - 1);
}

std::string rangeText(double low, double high)
{
    return fixedText(low, 1) + " to " + fixedText(high, 1) + " dB";
}

// The band series (same speed and torque): each band chops in an octave band of its own, near the
// frequency its report names, and is heard there over the other three by the range the tour
// gives (at least 6 dB where the lesson holds alone).
struct Chopping {
    int demo;
    double from, to;           // Hz, the octave band
    double stated;             // Hz, within 6 %
    const char* named;         // as the report's "Listen for" line gives it
    double leadLow, leadHigh;  // dB, over the loudest of the other three in the octave
    const char* row;           // of the tour's table
};
const Chopping kChopping[] = {
    {5, 11314.0, 22627.0, 15000.0, "near 15 kHz", 7.5, 9.5, "| demo 5 (0.2 A) over 3, 6 and 7 |"},
    {3, 5657.0, 11314.0, 8000.0, "near 8 kHz", 10.0, 12.5, "| demo 3 (0.4 A) over 5, 6 and 7 |"},
    {6, 2828.0, 5657.0, 3000.0, "near 3 kHz", 8.0, 10.0, "| demo 6 (1 A) over 3, 5 and 7 |"},
    {7, 707.0, 1414.0, 1000.0, "near 1 kHz", 9.0, 10.0, "| demo 7 (3 A) over 3, 5 and 6 |"},
};

TEST_P(AudibleContrastTest, EachBandChopsInAnOctaveOfItsOwn)
{
    const Variation v = GetParam();
    for (const Chopping& c : kChopping) {
        const Measured& m = measured(v, c.demo);
        const double chopping = choppingFrequency(m.result);
        EXPECT_GE(chopping, c.from) << "demo " << c.demo;
        EXPECT_LT(chopping, c.to) << "demo " << c.demo;
        EXPECT_NEAR(chopping, c.stated, 0.06 * c.stated) << "demo " << c.demo;
        EXPECT_NE(std::string(demoDefinition(c.demo).listenFor).find(c.named), std::string::npos) << "demo " << c.demo;
        double lead = 1e9;
        for (const Chopping& other : kChopping)
            if (other.demo != c.demo)
                lead = std::min(lead, bandLead(m, measured(v, other.demo), c.from, c.to));
        EXPECT_GE(lead, c.leadLow) << "demo " << c.demo;
        EXPECT_LE(lead, c.leadHigh) << "demo " << c.demo;
        EXPECT_NE(tourLine(c.row).find(rangeText(c.leadLow, c.leadHigh)), std::string::npos) << c.row;
        EXPECT_NE(std::string(demoDefinition(c.demo).listenFor).find(rangeText(c.leadLow, c.leadHigh)),
                  std::string::npos)
            << "demo " << c.demo;
    }
}

// Pairs the tour compares, brought to the same A-weighted level: the largest difference in a
// 1/3-octave band that is heard (within 20 dB of the strongest). Where it reaches 6 dB at every
// variation the two are told apart by ear; the tour's table gives the range either way.
struct MatchedPair {
    int a, b;
    double low, high;  // dB
    const char* row;   // of the tour's table
};
const MatchedPair kMatchedPairs[] = {
    {3, 5, 22.5, 25.0, "| demos 3 and 5 |"},   {3, 6, 14.0, 23.5, "| demos 3 and 6 |"},
    {3, 7, 21.0, 33.0, "| demos 3 and 7 |"},   {5, 6, 11.0, 15.0, "| demos 5 and 6 |"},
    {5, 7, 6.0, 13.0, "| demos 5 and 7 |"},    {6, 7, 13.5, 18.5, "| demos 6 and 7 |"},
    {1, 9, 6.5, 12.0, "| demos 1 and 9 |"},    {9, 10, 9.5, 26.5, "| demos 9 and 10 |"},
    {9, 11, 24.5, 29.5, "| demos 9 and 11 |"}, {8, 3, 15.5, 25.0, "| demos 8 and 3 |"},
};

TEST_P(AudibleContrastTest, ComparedDemosDifferWhenMatchedInLevel)
{
    const Variation v = GetParam();
    for (const MatchedPair& p : kMatchedPairs) {
        const double contrast = matchedBandContrast(measured(v, p.a), measured(v, p.b));
        EXPECT_GE(contrast, p.low) << "demo " << p.a << " against demo " << p.b;
        EXPECT_LE(contrast, p.high) << "demo " << p.a << " against demo " << p.b;
        EXPECT_NE(tourLine(p.row).find(rangeText(p.low, p.high)), std::string::npos) << p.row;
    }
}

TEST_P(AudibleContrastTest, SpeedSetsTheRhythm)
{
    // Demos 1 to 4: averaged round the stator, the sound swells once per stroke (three phases,
    // four rotor poles: 12 strokes a revolution). Down to 1000 rpm the lines lie on the phase
    // frequency's harmonics; at 500 rpm the chopping does not repeat from stroke to stroke, and
    // what it rings between the harmonics is the share the tour's table gives.
    const Variation v = GetParam();
    for (int demo : {1, 2, 3, 4}) {
        const double speed = demoDefinition(demo).point.speed * v.speedScale;
        const double strokeRate = 12.0 * speed / 60.0;
        EXPECT_NEAR(envelopeRate(measured(v, demo)), strokeRate, 0.01 * strokeRate) << "demo " << demo;
        const double share = measured(v, demo).spectrum->shareOnHarmonics(strokeRate / 3.0);
        if (demo < 4) {
            EXPECT_GT(share, 0.9) << "demo " << demo;
            continue;
        }
        EXPECT_GE(share, 0.25);
        EXPECT_LE(share, 0.8);
    }
    EXPECT_NE(tourLine("| demo 4 on the phase harmonics |").find("25 to 80 %"), std::string::npos);
}

TEST_P(AudibleContrastTest, NoStrongestLineRestsOnACoincidence)
{
    const Variation v = GetParam();
    for (int demo = 1; demo <= kDemoCount; ++demo)
        EXPECT_EQ(coincidence(measured(v, demo)), "") << "demo " << demo;
}

// What the reports and the tour say, as measured: the demo that reads higher than the other in
// the A-weighted level of a band, by the range the report's "Listen for" line gives (or, for a
// comparison no single report makes, the tour's table), under every variation.
struct Claim {
    int demo;  // whose "Listen for" line gives the range; 0: the tour's table, in `row`
    int louder, quieter;
    double from, to;   // Hz
    double low, high;  // dB
    const char* row = nullptr;
};
const Claim kClaims[] = {
    {8, 8, 3, 2400.0, 2600.0, 13.0, 19.0}, {8, 8, 3, 0.0, 1e9, -7.0, 0.5},
    {9, 1, 9, 2800.0, 20000.0, 4.0, 5.5},  {10, 9, 10, 0.0, 1e9, 2.0, 8.5},
    {11, 9, 11, 0.0, 1e9, 9.0, 15.0},      {0, 1, 2, 0.0, 1e9, -7.0, -0.5, "| demo 1 over demo 2 |"},
};

TEST_P(AudibleContrastTest, StatedFiguresHold)
{
    const Variation v = GetParam();
    for (const Claim& c : kClaims) {
        const double difference = bandLead(measured(v, c.louder), measured(v, c.quieter), c.from, c.to);
        EXPECT_GE(difference, c.low) << "demo " << c.louder << " against demo " << c.quieter;
        EXPECT_LE(difference, c.high) << "demo " << c.louder << " against demo " << c.quieter;
        if (c.row) {
            EXPECT_NE(tourLine(c.row).find(rangeText(c.low, c.high)), std::string::npos) << c.row;
            continue;
        }
        const std::string range = fixedText(c.low, c.low == std::floor(c.low) ? 0 : 1) + " to "
                                  + fixedText(c.high, c.high == std::floor(c.high) ? 0 : 1) + " dB";
        EXPECT_NE(std::string(demoDefinition(c.demo).listenFor).find(range), std::string::npos)
            << "demo " << c.demo << " names " << range;
    }
}

INSTANTIATE_TEST_SUITE_P(StatorAndSpeed, AudibleContrastTest, ::testing::ValuesIn(kVariations),
                         [](const ::testing::TestParamInfo<Variation>& testCase) {
                             return "f" + std::to_string(std::lround(100 * testCase.param.frequencyScale)) + "_n"
                                    + std::to_string(std::lround(100 * testCase.param.speedScale));
                         });

}  // namespace
}  // namespace tessary::sim
