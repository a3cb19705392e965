// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's settings as its controls hold them, with the rules between them: the range each
// value may take now (the two angles limit each other), the values a control mode starts from
// when the drive started from has another, and the mapping to the simulation's settings. It
// knows no widget: the explorer window copies values in and out.
#pragma once

#include "sim/control_settings.h"
#include "sim/explore.h"

#include <array>
#include <string_view>

namespace tessary {

class ExploreForm {
public:
    // The values the controls hold as numbers; angles in degrees.
    enum class Field {
        Speed,
        CurrentReference,
        CurrentBand,
        SwitchingFrequency,
        DutyRatio,
        TurnOn,
        TurnOff,
        YokeFactor
    };

    // The controls of these settings (a demo's, or a result's).
    explicit ExploreForm(const sim::ExploreSettings& start = sim::demoSettings(1));

    // Starts again from these settings: every value is theirs.
    void startFrom(const sim::ExploreSettings& start);
    const sim::ExploreSettings& start() const { return start_; }

    double value(Field field) const;
    // Takes a value into the range that applies now and returns what was taken: a value beyond
    // a limit is held at that limit.
    double set(Field field, double value);
    // The range a value may take now: the turn-on angle ends one shortest conduction before the
    // turn-off angle, which begins as far after it.
    sim::SettingRange range(Field field) const;
    // Whether the value counts under the chosen control mode (the others are kept, not used).
    bool applies(Field field) const;

    sim::ControlMode mode() const { return mode_; }
    void setMode(sim::ControlMode mode) { mode_ = mode; }
    bool zeroVoltageLoop() const { return zeroVoltageLoop_; }
    void setZeroVoltageLoop(bool on) { zeroVoltageLoop_ = on; }

    // The simulation's settings: the start's, with the values that apply under the chosen mode.
    // Unchanged values give the start's settings exactly, so that an unchanged demo is the demo.
    sim::ExploreSettings settings() const;

private:
    double& slot(Field field);

    sim::ExploreSettings start_;
    sim::ControlMode mode_ = sim::ControlMode::SinglePulse;
    std::array<double, 8> values_{};
    bool zeroVoltageLoop_ = false;
};

// The control modes in the order the explorer offers them, with their captions.
struct ControlModeChoice {
    sim::ControlMode mode;
    std::string_view caption;
};
inline constexpr std::array<ControlModeChoice, 3> kControlModeChoices{{
    {sim::ControlMode::CurrentHysteresis, "Current hysteresis"},
    {sim::ControlMode::VoltagePwm, "Voltage PWM"},
    {sim::ControlMode::SinglePulse, "Single pulse"},
}};

}  // namespace tessary
