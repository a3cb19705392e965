// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_catalogue.h"

#include "sim/units.h"

#include <stdexcept>

namespace tessary::sim {

namespace {

ControlSettings currentControl(double reference, double band, double turnOn, double turnOff)
{
    ControlSettings control;
    control.mode = ControlMode::CurrentHysteresis;
    control.currentReference = reference;
    control.currentBand = band;
    control.turnOnAngle = degrees(turnOn);
    control.turnOffAngle = degrees(turnOff);
    return control;
}

ControlSettings voltageControl(double frequency, double duty, double turnOn, double turnOff)
{
    ControlSettings control;
    control.mode = ControlMode::VoltagePwm;
    control.hardChopping = true;
    control.switchingFrequency = frequency;
    control.dutyRatio = duty;
    control.turnOnAngle = degrees(turnOn);
    control.turnOffAngle = degrees(turnOff);
    return control;
}

ControlSettings singlePulse(double turnOn, double turnOff)
{
    ControlSettings control;
    control.mode = ControlMode::SinglePulse;
    control.turnOnAngle = degrees(turnOn);
    control.turnOffAngle = degrees(turnOff);
    return control;
}

// The speed series shares one current control; the band series and the voltage control run at
// 1000 rpm, where the chopping is clearly audible; the turn-off demos at the base speed, 3000 rpm,
// where the DC link can only just drive the current (single pulse). Compared demos deliver the
// same torque: the PWM duty ratio gives demo 3's, and the zero-voltage loop, which keeps the
// current flowing a little longer, turns on 1 degree later than plain single pulse. The PWM
// chops hard (-U in the off-time): its carrier ripple is then large enough to be heard.
const std::array<DemoDefinition, kDemoCount> catalogue{{
    {1, "Speed 3000 rpm, current control",
     "a whistle at the {mode} ovalising mode, 600 strokes a second; lines 200 Hz apart",
     {3000.0, currentControl(6.0, 0.5, 5.0, 28.0)}},
    {2, "Speed 2000 rpm, current control",
     "the same whistle, rougher: lines 133 Hz apart, 400 strokes a second",
     {2000.0, currentControl(6.0, 0.5, 5.0, 28.0)}},
    {3, "Speed 1000 rpm, current control",
     "a buzz of 200 strokes a second on the {mode} ring; lines 67 Hz apart",
     {1000.0, currentControl(6.0, 0.5, 5.0, 28.0)}},
    {4, "Speed 500 rpm, current control",
     "single strokes, 100 a second, each striking the {mode} ring",
     {500.0, currentControl(6.0, 0.5, 5.0, 28.0)}},
    {5, "Current control, band 0.2 A",
     "a faint hiss above 8 kHz: the narrow band chops fast",
     {1000.0, currentControl(6.0, 0.2, 5.0, 28.0)}},
    {6, "Current control, band 1 A",
     "chopping noise at 3 to 5 kHz beside the {mode} ring",
     {1000.0, currentControl(6.0, 1.0, 5.0, 28.0)}},
    {7, "Current control, band 3 A",
     "slow chopping: a low rattle around 800 Hz, no hiss above 8 kHz",
     {1000.0, currentControl(6.0, 3.0, 5.0, 28.0)}},
    {8, "Voltage control, PWM 2.5 kHz",
     "a tone near 2.4 kHz, a sideband of the 2.5 kHz carrier, beside the {mode} ring; louder than demo 3",
     {1000.0, voltageControl(2500.0, 0.621, 5.0, 28.0)}},
    {9, "Single pulse, 3000 rpm",
     "the {mode} ring alone, no chopping hiss above 3 kHz",
     {3000.0, singlePulse(3.0, 28.0)}},
    {10, "Zero-voltage loop turn-off, 3000 rpm",
     "the {mode} ring some 5 dB weaker than demo 9, at the same torque",
     {3000.0, singlePulse(4.0, 28.0)}, true},
    {11, "Double stator yoke, 3000 rpm",
     "the ring moves up to {mode} and is far weaker than in demo 9",
     {3000.0, singlePulse(3.0, 28.0)}, false, true},
}};

}  // namespace

const std::array<DemoDefinition, kDemoCount>& demoCatalogue() { return catalogue; }

const DemoDefinition& demoDefinition(int number)
{
    if (number < 1 || number > kDemoCount)
        throw std::out_of_range("no demo " + std::to_string(number));
    return catalogue[static_cast<std::size_t>(number - 1)];
}

}  // namespace tessary::sim
