// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/explore.h"

#include "sim/demo_catalogue.h"
#include "sim/number_text.h"
#include "sim/stator_mode.h"
#include "sim/units.h"

#include <stdexcept>

namespace tessary::sim {

namespace {

// Turns drive settings entered by hand into a finished result: simulated signals plus file
// contents held in memory. computeExplore checks the settings first, then compares them with those
// of the demo they started from; a match keeps the catalogue's definition, and anything else gets
// one written here, with a title naming what was set. exploreDrive is the lighter route, giving
// just a control and a stator without checking ranges. Nothing is shared between calls, so each
// result depends on its arguments alone.
bool sameControl(const ControlSettings& a, const ControlSettings& b)
{
    // Equality is exact, and fields the chosen mode does not use count too: a different duty ratio
    // makes two current-controlled drives differ.
    return a.mode == b.mode && a.turnOnAngle == b.turnOnAngle && a.turnOffAngle == b.turnOffAngle
           && a.currentReference == b.currentReference && a.currentBand == b.currentBand
           && a.switchingFrequency == b.switchingFrequency && a.dutyRatio == b.dutyRatio
           && a.hardChopping == b.hardChopping && a.zeroVoltageTime == b.zeroVoltageTime;
}

void checkRange(const char* name, double value, SettingRange range)
{
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
    // well. Both ends are allowed: 100 rpm passes, 99 does not.
    if (!(value >= range.lowest && value <= range.highest))
        throw std::invalid_argument(std::string(name) + " " + fixedText(value, 3) + " is outside "
                                    + fixedText(range.lowest, 2) + " to " + fixedText(range.highest, 2));
}

std::string controlSummary(const ControlSettings& control)
{
    switch (control.mode) {
    case ControlMode::CurrentHysteresis:
        return "current control " + fixedText(control.currentReference, 1) + " A, band "
               + fixedText(control.currentBand, 2) + " A";
    case ControlMode::VoltagePwm:
        return "PWM " + fixedText(control.switchingFrequency / 1000.0, 1) + " kHz, duty "
               + fixedText(control.dutyRatio, 3);
    case ControlMode::SinglePulse: return "single pulse";
    }
    // Reached only if mode holds none of the values above.
    return {};
}

}  // namespace

// startDemo takes part, so the same drive reached from another demo is unequal.
bool ExploreSettings::operator==(const ExploreSettings& other) const
{
    return speed == other.speed && sameControl(control, other.control) && zeroVoltageLoop == other.zeroVoltageLoop
           && yokeFactor == other.yokeFactor && startDemo == other.startDemo;
}

ExploreSettings demoSettings(int demo)
{
    const DemoDefinition& definition = demoDefinition(demo);
    ExploreSettings settings;
    settings.speed = definition.point.speed;
    settings.control = definition.point.control;
    settings.zeroVoltageLoop = definition.zeroVoltageLoop;
    // 2.0 is exact in binary, so computeExplore can turn it back into the doubleYoke flag with a
    // plain comparison.
    settings.yokeFactor = definition.doubleYoke ? 2.0 : 1.0;
    settings.startDemo = demo;
    return settings;
}

void checkSettings(const ExploreSettings& settings)
{
    checkRange("the speed (rpm)", settings.speed, kSpeedRange);
    checkRange("the yoke factor", settings.yokeFactor, kYokeFactorRange);
    const ControlSettings& control = settings.control;
    const double on = toDegrees(control.turnOnAngle), off = toDegrees(control.turnOffAngle);
    // Each angle may pass alone and the pair still fail: 40 and 30 deg are both in range, but
    // their difference of -10 is below the shortest conduction.
    checkRange("the turn-on angle (deg)", on, kTurnOnRange);
    checkRange("the turn-off angle (deg)", off, kTurnOffRange);
    // A hair of slack: the angles arrive in radians, converted from the window's degrees.
    if (off - on < kShortestConduction - 1e-9)
        throw std::invalid_argument("the turn-off angle must lie at least 1 deg after the turn-on angle");
    // Only the active mode's values are checked, so a duty ratio of 0 passes under current
    // control.
    if (control.mode == ControlMode::CurrentHysteresis) {
        checkRange("the current reference (A)", control.currentReference, kCurrentReferenceRange);
        checkRange("the current band (A)", control.currentBand, kCurrentBandRange);
    }
    if (control.mode == ControlMode::VoltagePwm) {
        checkRange("the switching frequency (Hz)", control.switchingFrequency, kSwitchingFrequencyRange);
        checkRange("the duty ratio", control.dutyRatio, kDutyRatioRange);
    }
    // Must hold before computeExplore looks the demo up by this number.
    if (settings.startDemo < 1 || settings.startDemo > kDemoCount)
        throw std::invalid_argument("no demo " + std::to_string(settings.startDemo) + " to start from");
}

StatorGeometry withYokeFactor(const StatorGeometry& stator, double factor)
{
    // A factor of exactly 1 skips the rescaling, so the standard geometry comes back unaltered.
    return factor == 1.0 ? stator : stator.withYokeFactor(factor);
}

ExploreDrive exploreDrive(const ExploreSettings& settings, const StatorGeometry& standard)
{
    ExploreDrive drive{settings.control, withYokeFactor(standard, settings.yokeFactor)};
    // The modes come from the stator already thickened above, since the yoke changes them. With
    // the loop off, the control keeps whatever zero-voltage time it came with.
    if (settings.zeroVoltageLoop)
        drive.control.zeroVoltageTime = zeroVoltageLoopTime(statorModes(drive.stator));
    return drive;
}

std::shared_ptr<const ExploreResult> computeExplore(const DemoModel& model, const ExploreSettings& settings,
                                                    const std::function<bool()>& proceed)
{
    checkSettings(settings);
    auto result = std::make_shared<ExploreResult>();
    result->settings = settings;
    const DemoDefinition& start = demoDefinition(settings.startDemo);
    if (settings == demoSettings(settings.startDemo)) {
        // Unchanged: the demo itself, with its own title and report.
        result->definition = start;
    } else {
        result->title = "Explored from demo " + std::to_string(start.number) + ": " + fixedText(settings.speed, 0)
                        + " rpm, " + controlSummary(settings.control)
                        + (settings.zeroVoltageLoop ? ", zero-voltage loop" : "")
                        + (settings.yokeFactor != 1.0 ? ", yoke x" + fixedText(settings.yokeFactor, 2) : "");
        result->listenFor =
            "how these settings change demo " + std::to_string(start.number) + "; the ovalising mode rings at {mode}";
        result->definition.number = start.number;
        result->definition.title = result->title;
        result->definition.listenFor = result->listenFor;
        result->definition.point = {settings.speed, settings.control};
        result->definition.zeroVoltageLoop = settings.zeroVoltageLoop;
        result->definition.doubleYoke = settings.yokeFactor == 2.0;
    }
    result->demo = model.computeOn(result->definition, withYokeFactor(model.stator(), settings.yokeFactor), proceed);
    result->files = demoFileContents(result->demo, model.machine());
    return result;
}

}  // namespace tessary::sim
