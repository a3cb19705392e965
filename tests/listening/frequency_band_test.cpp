// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The band chosen by a drag and the bands a "Listen for" line names, as the reports write them.
#include "demo/frequency_band.h"

#include <gtest/gtest.h>

#include <cmath>

using tessary::bandOfDrag;
using tessary::bandsNamedIn;
using tessary::FrequencyBand;
using tessary::NamedBand;

namespace {

// About 1.1225. Dividing and multiplying a centre by it gives edges a third of an octave apart: 12
// kHz becomes about 10691 to 13470 Hz.
const double kThird = std::pow(2.0, 1.0 / 6.0);   // half a third of an octave
// About 1.0595, used the same way: a click at 1000 Hz becomes about 944 to 1059 Hz.
const double kSixth = std::pow(2.0, 1.0 / 12.0);  // half a sixth

TEST(BandOfDrag, EitherDirectionWithinTheAudibleRangeAndNeverNarrowerThanASixthOfAnOctave)
{
    struct Case {
        const char* name;
        // Where the drag began and where it ended, in that order, so from may be the higher one.
        double from, to;
        FrequencyBand expected;
    };
    const Case cases[] = {
        {"rightwards", 2000.0, 3000.0, {2000.0, 3000.0}},
        {"leftwards", 3000.0, 2000.0, {2000.0, 3000.0}},
        {"past both ends", 5.0, 50000.0, {20.0, 20000.0}},
        {"a click", 1000.0, 1000.0, {1000.0 / kSixth, 1000.0 * kSixth}},
        {"a slip around 4 kHz", 3990.0, 4010.0, {4000.0 / kSixth, 4000.0 * kSixth}},
    };
    for (const Case& c : cases) {
        const FrequencyBand band = bandOfDrag(c.from, c.to);
        // Half a hertz leaves open how the middle of a narrow drag is taken: the geometric mean of
        // 3990 and 4010 is within 0.01 Hz of 4000.
        EXPECT_NEAR(band.lower, c.expected.lower, 0.5) << c.name;
        EXPECT_NEAR(band.upper, c.expected.upper, 0.5) << c.name;
    }
}

TEST(BandsNamedIn, TheReportsLinesGiveTheirRangesAndTheThirdOctavesAroundSingleFrequencies)
{
    struct Case {
        const char* line;
        // In the order in which the line names them.
        std::vector<NamedBand> expected;
    };
    // A unit after a range covers both ends, so "0.5 to 1 kHz" starts at 500 Hz, while ranges in
    // dB give no band. "Above" runs up to 20 kHz, the top of the audible range. A single frequency
    // gets the third of an octave around it.
    const Case cases[] = {
        {"the 2.5 kHz carrier's sidebands, 17 to 20 dB over demo 3 at 2.4 to 2.6 kHz; 2 to 8 dB louder in all",
         {{"the 2.5 kHz", {2500.0 / kThird, 2500.0 * kThird}}, {"at 2.4 to 2.6 kHz", {2400.0, 2600.0}}}},
        {"the narrow band chops near 12 kHz: a faint hiss, 1.5 to 9 dB over demos 6 and 7 above 8 kHz",
         {{"near 12 kHz", {12000.0 / kThird, 12000.0 * kThird}}, {"above 8 kHz", {8000.0, 20000.0}}}},
        {"slow chopping near 520 Hz: a low rattle, 4 to 6 dB over demos 3, 5 and 6 at 0.5 to 1 kHz",
         {{"near 520 Hz", {520.0 / kThird, 520.0 * kThird}}, {"at 0.5 to 1 kHz", {500.0, 1000.0}}}},
        // The spacing of the lines is no band; a count per second has no unit.
        {"the 1.6 kHz ovalising ring struck 600 times a second; lines 200 Hz apart",
         {{"the 1.6 kHz", {1600.0 / kThird, 1600.0 * kThird}}}},
        {"how these settings change demo 3", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<NamedBand> bands = bandsNamedIn(c.line);
        // Asserted, since the loop below uses one index for both lists.
        ASSERT_EQ(bands.size(), c.expected.size()) << c.line;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            // The name keeps the word in front of the frequency, such as "near" or "at", as the
            // line has it.
            EXPECT_EQ(bands[i].name, c.expected[i].name) << c.line;
            EXPECT_NEAR(bands[i].band.lower, c.expected[i].band.lower, 1e-6) << c.line;
            EXPECT_NEAR(bands[i].band.upper, c.expected[i].band.upper, 1e-6) << c.line;
        }
    }
}

}  // namespace
