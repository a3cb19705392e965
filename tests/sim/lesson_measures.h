// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener can tell apart in the demos, measured on the computed pressure: shared by the
// contrast test, which checks the demo set, and the search tool that chose its operating points.
// Every measure is taken with the stator's natural frequencies and the speed moved a little, so
// that no lesson rests on a harmonic that happens to meet a mode.
#pragma once

#include "demo_spectrum.h"

#include "sim/demo_model.h"
#include "sim/spectrum_analysis.h"

#include <memory>
#include <vector>

namespace tessary::sim {

struct Variation {
    double frequencyScale;  // of every natural frequency of the stator
    double speedScale;      // of every demo's speed
};

// The grid every lesson must hold on: stator frequencies -5 % to +5 %, speeds 2 % either way.
inline constexpr Variation kVariations[] = {{0.95, 1.0}, {0.97, 1.0}, {1.0, 1.0}, {1.03, 1.0},
                                            {1.05, 1.0}, {1.0, 0.98}, {1.0, 1.02}};

// A demo computed under one variation, with the measures the lessons use.
struct Measured {
    DemoResult result;
    std::unique_ptr<DemoSpectrum> spectrum;
    std::vector<ThirdOctaveBand> thirds;  // A-weighted 1/3-octave levels
    std::vector<double> envelope;         // squared pressure, averaged over the azimuth
};

Measured measure(const DemoDefinition& demo, const Variation& variation, const MachineParameters& machine = {});

// The chopping frequency: the median spacing of successive maxima of phase a's current while it
// is held in its band (above half the reference); 0 when it does not chop.
double choppingFrequency(const DemoResult& result);

// The frequency at which the azimuth-averaged squared pressure swells most: its strongest line
// between the revolution rate and 2 kHz.
double envelopeRate(const Measured& m);

// Level-matched 1/3-octave comparison: the largest difference, in either direction, over the
// bands within 20 dB of the strongest band of either demo, after the two are brought to the same
// A-weighted level.
double matchedBandContrast(const Measured& a, const Measured& b);

// The octave band (nominal centres 31.5 Hz to 16 kHz, edges a factor sqrt 2 either side) that
// holds the frequency: its lower and upper edges.
struct Octave {
    double lower, upper;
};
Octave octaveOf(double frequency);

// By how much a's level in the band exceeds b's (dB).
double bandLead(const Measured& a, const Measured& b, double from, double to);

// Why a demo's strongest line would rest on a coincidence: a stroke harmonic (which the phases
// cancel in modes 2 and 4) within 3 % of such a mode, or a line off the phase frequency's
// harmonics inside a mode's half-power band. Empty when it rests on none.
std::string coincidence(const Measured& m);

}  // namespace tessary::sim
