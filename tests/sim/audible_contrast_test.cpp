// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each lesson of the demo set lets a listener hear, checked on the computed pressure: a
// table of demo pairs, each with a measure, the sign it must have and a margin in decibels. The
// table holds with the stator's natural frequencies at their computed values and moved by -5 %
// and +5 %, so that no lesson rests on a harmonic that happens to meet a mode.
#include "demo_spectrum.h"

#include "sim/demo_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace tessary::sim {
namespace {

// The spectra of all demos for one stator, computed once per frequency scale.
const DemoSpectrum& spectrum(double frequencyScale, int demo)
{
    static std::map<std::pair<double, int>, std::unique_ptr<DemoSpectrum>> cache;
    auto& slot = cache[{frequencyScale, demo}];
    if (!slot) {
        StatorGeometry stator;
        stator.frequencyScale = frequencyScale;
        const DemoModel model(MachineParameters{}, stator);
        const DemoResult result = model.compute(demoDefinition(demo));
        slot = std::make_unique<DemoSpectrum>(result.sound.pressure, result.drive.sampleInterval);
    }
    return *slot;
}

struct Band {
    double from, to;  // Hz
};
constexpr Band kWholeRange{0.0, 1e9};

struct Contrast {
    const char* lesson;
    int louder;     // the demo that must read higher ...
    int quieter;    // ... than this one,
    Band band;      // in the A-weighted level of this band,
    double margin;  // by at least this many decibels
};

const Contrast kContrasts[] = {
    // The band series (same speed and torque): each band chops at its own pitch, and each demo
    // is loudest where its own chopping lies.
    {"band 0.2 A chops high", 5, 6, {8000.0, 20000.0}, 5.0},
    {"band 0.2 A chops high", 5, 7, {8000.0, 20000.0}, 5.0},
    {"band 1 A chops at a few kilohertz", 6, 5, {2800.0, 5600.0}, 4.0},
    {"band 1 A chops at a few kilohertz", 6, 7, {2800.0, 5600.0}, 4.0},
    // The 3 A band chops about three times a stroke, near 780 Hz: the octave around it.
    {"band 3 A chops low", 7, 5, {560.0, 1120.0}, 3.0},
    {"band 3 A chops low", 7, 6, {560.0, 1120.0}, 3.0},
    // Hard-chopped PWM at 2.5 kHz against current control at the same speed and torque.
    {"the PWM carrier is heard", 8, 3, {2400.0, 2600.0}, 10.0},
    // At 3000 rpm current control still chops; single pulse does not.
    {"current control hisses where single pulse does not", 1, 9, {2800.0, 20000.0}, 5.0},
    // Same speed and torque as single pulse.
    {"zero-voltage loop cancels the ring", 9, 10, kWholeRange, 3.0},
    {"double yoke stiffens the stator", 9, 11, kWholeRange, 6.0},
};
// A tone a listener picks out: the strongest line of a band within some decibels of the strongest
// line of the whole spectrum.
struct ProminentLine {
    const char* lesson;
    int demo;
    Band band;
    double withinDb;
};

const ProminentLine kProminentLines[] = {
    // The carrier itself cancels in modes 2 and 4 (all phases share it), its sidebands at
    // 2.5 kHz +- k times the phase frequency do not.
    {"the PWM carrier is a tone of its own", 8, {2400.0, 2600.0}, 10.0},
};

class AudibleContrastTest : public ::testing::TestWithParam<double> {};

TEST_P(AudibleContrastTest, EveryLessonIsHeard)
{
    const double scale = GetParam();
    for (const Contrast& c : kContrasts) {
        const double louder = spectrum(scale, c.louder).bandLevelA(c.band.from, c.band.to);
        const double quieter = spectrum(scale, c.quieter).bandLevelA(c.band.from, c.band.to);
        EXPECT_GE(louder - quieter, c.margin) << c.lesson << ": demo " << c.louder << " against demo " << c.quieter;
    }
}

TEST_P(AudibleContrastTest, EveryToneStandsOut)
{
    const double scale = GetParam();
    for (const ProminentLine& p : kProminentLines)
        EXPECT_GE(spectrum(scale, p.demo).lineProminence(p.band.from, p.band.to), -p.withinDb)
            << p.lesson << ": demo " << p.demo;
}

TEST_P(AudibleContrastTest, SpeedSetsTheLineSpacing)
{
    // The speed series: the lines lie on the harmonics of the phase frequency (4 per revolution),
    // not only on those of the stroke frequency, so their spacing, and with it the rhythm, follows
    // the speed.
    const double scale = GetParam();
    for (int demo : {1, 2, 3, 4}) {
        const double phaseFrequency = 4.0 * demoDefinition(demo).point.speed / 60.0;
        const DemoSpectrum& s = spectrum(scale, demo);
        EXPECT_GT(s.shareOnHarmonics(phaseFrequency), 0.9) << "demo " << demo;
        EXPECT_LT(s.shareOnHarmonics(3.0 * phaseFrequency), 0.5) << "demo " << demo;
    }
}

INSTANTIATE_TEST_SUITE_P(StatorFrequencies, AudibleContrastTest, ::testing::Values(0.95, 1.0, 1.05));

}  // namespace
}  // namespace tessary::sim
