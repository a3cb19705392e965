// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a Campbell diagram of a run-up shows, before anything is drawn: the speeds and frequencies
// its level map covers, the level ranges of the map and of the overall level, the harmonics of the
// phase frequency drawn as rays, the stator modes drawn as lines, and the speed the run-up's sound
// has reached at a playback position. The painter takes all of it from here.
#pragma once

#include "sim/run_up.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tessary::sim {

struct CampbellMode {
    int order = 0;
    double frequency = 0.0;  // Hz, undamped
};

struct CampbellLevels {
    double bottom = 0.0, top = 0.0;  // dB(A)
};

// A phase is stroked once per rotor pole passing: the k-th harmonic of the phase frequency at a
// speed n (rpm) is k p n / 60.
double phaseHarmonicFrequency(int order, double speed);
// The speed (rpm) at which that harmonic reaches a frequency (Hz).
double speedOfPhaseHarmonic(int order, double frequency);

class CampbellModel {
public:
    static constexpr double kTopFrequency = 10000.0;  // Hz
    static constexpr double kLevelSpan = 60.0;        // dB, from the map's bottom level to its top
    static constexpr double kLevelTick = 10.0;        // dB
    static constexpr int kMostRays = 100;             // a run-up at a crawl would otherwise have thousands

    explicit CampbellModel(const RunUpResult& runUp);

    // The speeds across the diagram (rpm): the windows' speeds and half a column beyond.
    double lowestSpeed() const { return lowestSpeed_; }
    double highestSpeed() const { return highestSpeed_; }
    // The frequencies (Hz) of the map's bottom and top cell edges; its speeds are lowest to highest.
    double mapFrequencyFrom() const { return mapFrequencyFrom_; }
    double mapFrequencyTo() const { return mapFrequencyTo_; }
    // The run-up runs down: its first window is the map's right column.
    bool runsDown() const { return runsDown_; }
    // The levels the map's colours span, and those the overall level strip spans.
    const CampbellLevels& mapLevels() const { return mapLevels_; }
    const CampbellLevels& stripLevels() const { return stripLevels_; }

    const std::vector<int>& rayOrders() const { return rayOrders_; }
    const std::vector<CampbellMode>& modes() const { return modes_; }
    // Per window, in the run-up's order: the speed (rpm) and the overall level (dB(A)).
    const std::vector<double>& windowSpeed() const { return windowSpeed_; }
    const std::vector<double>& windowLevel() const { return windowLevel_; }
    // The loudest window; none without windows.
    std::optional<std::size_t> loudestWindow() const;

    // The speed the sound has reached after this many seconds of playback, from the run-up's own
    // sweep (its radiation tail holds the end speed); none before its start or after its end.
    std::optional<double> speedAt(double seconds) const;

private:
    SweepSettings sweep_;
    double soundSeconds_ = 0.0;
    double lowestSpeed_ = 0.0, highestSpeed_ = 1.0;
    double mapFrequencyFrom_ = 0.0, mapFrequencyTo_ = 0.0;
    bool runsDown_ = false;
    CampbellLevels mapLevels_, stripLevels_;
    std::vector<int> rayOrders_;
    std::vector<CampbellMode> modes_;
    std::vector<double> windowSpeed_, windowLevel_;
};

}  // namespace tessary::sim
