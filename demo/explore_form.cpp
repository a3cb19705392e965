// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/explore_form.h"

#include "sim/demo_catalogue.h"
#include "sim/units.h"

#include <algorithm>
#include <cstddef>

namespace tessary {

namespace {

using Field = ExploreForm::Field;

std::size_t index(Field field)
{
    return static_cast<std::size_t>(field);
}

// The settings of the catalogue's first demo under this mode. A mode the start does not use
// offers these values: they are ones the catalogue has shown to be heard (for the voltage control,
// a carrier that chops, not a duty of 1, which would be single pulse under another name).
const sim::ControlSettings& catalogueControl(sim::ControlMode mode)
{
    for (const sim::DemoDefinition& demo : sim::demoCatalogue())
        if (demo.point.control.mode == mode)
            return demo.point.control;
    return sim::demoDefinition(1).point.control;
}

}  // namespace

ExploreForm::ExploreForm(const sim::ExploreSettings& start)
{
    startFrom(start);
}

void ExploreForm::startFrom(const sim::ExploreSettings& start)
{
    start_ = start;
    const sim::ControlSettings& control = start.control;
    mode_ = control.mode;
    const sim::ControlSettings& current =
        mode_ == sim::ControlMode::CurrentHysteresis ? control : catalogueControl(sim::ControlMode::CurrentHysteresis);
    const sim::ControlSettings& pwm =
        mode_ == sim::ControlMode::VoltagePwm ? control : catalogueControl(sim::ControlMode::VoltagePwm);
    slot(Field::Speed) = start.speed;
    slot(Field::CurrentReference) = current.currentReference;
    slot(Field::CurrentBand) = current.currentBand;
    slot(Field::SwitchingFrequency) = pwm.switchingFrequency;
    slot(Field::DutyRatio) = pwm.dutyRatio;
    slot(Field::TurnOn) = sim::toDegrees(control.turnOnAngle);
    slot(Field::TurnOff) = sim::toDegrees(control.turnOffAngle);
    slot(Field::YokeFactor) = start.yokeFactor;
    zeroVoltageLoop_ = start.zeroVoltageLoop;
}

double& ExploreForm::slot(Field field)
{
    return values_[index(field)];
}

double ExploreForm::value(Field field) const
{
    return values_[index(field)];
}

double ExploreForm::set(Field field, double value)
{
    const sim::SettingRange limits = range(field);
    return slot(field) = std::clamp(value, limits.lowest, limits.highest);
}

sim::SettingRange ExploreForm::range(Field field) const
{
    switch (field) {
    case Field::Speed: return sim::kSpeedRange;
    case Field::CurrentReference: return sim::kCurrentReferenceRange;
    case Field::CurrentBand: return sim::kCurrentBandRange;
    case Field::SwitchingFrequency: return sim::kSwitchingFrequencyRange;
    case Field::DutyRatio: return sim::kDutyRatioRange;
    case Field::TurnOn:
        return {sim::kTurnOnRange.lowest,
                std::min(sim::kTurnOnRange.highest, value(Field::TurnOff) - sim::kShortestConduction)};
    case Field::TurnOff:
        return {std::max(sim::kTurnOffRange.lowest, value(Field::TurnOn) + sim::kShortestConduction),
                sim::kTurnOffRange.highest};
    case Field::YokeFactor: return sim::kYokeFactorRange;
    }
    return {0.0, 0.0};
}

bool ExploreForm::applies(Field field) const
{
    switch (field) {
    case Field::CurrentReference:
    case Field::CurrentBand: return mode_ == sim::ControlMode::CurrentHysteresis;
    case Field::SwitchingFrequency:
    case Field::DutyRatio: return mode_ == sim::ControlMode::VoltagePwm;
    default: return true;
    }
}

sim::ExploreSettings ExploreForm::settings() const
{
    sim::ExploreSettings settings = start_;
    settings.speed = value(Field::Speed);
    sim::ControlSettings& control = settings.control;
    control.mode = mode_;
    // An angle left as it was keeps the start's radians: a round trip through degrees may move
    // the last bit, and the unchanged demo would no longer be the demo.
    const auto angle = [this](Field field, double startRadians) {
        return value(field) == sim::toDegrees(startRadians) ? startRadians : sim::degrees(value(field));
    };
    control.turnOnAngle = angle(Field::TurnOn, start_.control.turnOnAngle);
    control.turnOffAngle = angle(Field::TurnOff, start_.control.turnOffAngle);
    // A mode the start does not use chops as the catalogue's demo of that mode does.
    if (start_.control.mode != mode_ && mode_ != sim::ControlMode::SinglePulse)
        control.hardChopping = catalogueControl(mode_).hardChopping;
    if (mode_ == sim::ControlMode::CurrentHysteresis) {
        control.currentReference = value(Field::CurrentReference);
        control.currentBand = value(Field::CurrentBand);
    }
    if (mode_ == sim::ControlMode::VoltagePwm) {
        control.switchingFrequency = value(Field::SwitchingFrequency);
        control.dutyRatio = value(Field::DutyRatio);
    }
    settings.zeroVoltageLoop = zeroVoltageLoop_;
    settings.yokeFactor = value(Field::YokeFactor);
    return settings;
}

}  // namespace tessary
