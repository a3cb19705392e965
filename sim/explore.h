// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drive set up by hand rather than taken from the catalogue: its settings, the ranges they may
// take, and its computation into the same three files a demo has, held in memory.
#pragma once

#include "sim/control_settings.h"
#include "sim/demo_files.h"
#include "sim/demo_model.h"

#include <functional>
#include <memory>
#include <string>

namespace tessary::sim {

struct ExploreSettings {
    double speed = 3000.0;    // rpm
    ControlSettings control;  // the zero-voltage time is derived, not set
    bool zeroVoltageLoop = false;
    double yokeFactor = 1.0;  // stator yoke thickness over the standard yoke's
    int startDemo = 1;        // the demo these were taken from, which the report names

    bool operator==(const ExploreSettings&) const;
};

// What each setting may be. Angles in degrees, as the window shows them.
struct SettingRange {
    double lowest;
    double highest;
};
inline constexpr SettingRange kSpeedRange{100.0, 6000.0};                // rpm
inline constexpr SettingRange kCurrentReferenceRange{0.5, 15.0};         // A
inline constexpr SettingRange kCurrentBandRange{0.05, 5.0};              // A
inline constexpr SettingRange kSwitchingFrequencyRange{500.0, 20000.0};  // Hz
inline constexpr SettingRange kDutyRatioRange{0.05, 1.0};
inline constexpr SettingRange kTurnOnRange{0.0, 40.0};   // deg
inline constexpr SettingRange kTurnOffRange{5.0, 60.0};  // deg
inline constexpr SettingRange kYokeFactorRange{0.5, 3.0};
// The conduction interval is at least this long (deg).
inline constexpr double kShortestConduction = 1.0;

// The settings demo n (1..11) runs with: computed, they give the demo's files byte for byte.
ExploreSettings demoSettings(int demo);

// Throws std::invalid_argument naming the first setting outside its range.
void checkSettings(const ExploreSettings& settings);

// The stator with its yoke this many times as thick, grown outwards as the double yoke is.
StatorGeometry withYokeFactor(const StatorGeometry& stator, double factor);

// The drive the settings describe, as a run-up sweeps it: the control, with the zero-voltage time
// the loop takes from the stator's ovalising mode, and the stator with its yoke.
struct ExploreDrive {
    ControlSettings control;
    StatorGeometry stator;
};
ExploreDrive exploreDrive(const ExploreSettings& settings, const StatorGeometry& standard = {});

// One computed drive. The report's demo definition lives inside, so the result stays where it was
// made: it is shared, never copied or moved.
struct ExploreResult {
    ExploreSettings settings;
    std::string title;
    std::string listenFor;
    DemoDefinition definition;
    DemoResult demo;
    DemoFileContents files;

    ExploreResult() = default;
    ExploreResult(const ExploreResult&) = delete;
    ExploreResult& operator=(const ExploreResult&) = delete;
};

// Computes the drive on the model's machine and stator. proceed as for DriveSimulation::run: false
// abandons it with SimulationStopped. Throws std::invalid_argument for settings out of range and
// std::runtime_error, with the generator's message, when the drive cannot be run.
std::shared_ptr<const ExploreResult> computeExplore(const DemoModel& model, const ExploreSettings& settings,
                                                    const std::function<bool()>& proceed = {});

}  // namespace tessary::sim
