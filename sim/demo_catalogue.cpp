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
//
// The current control (3 A, 8 to 28 degrees) was chosen by scoring candidates on the whole grid
// of stator frequencies and speeds (tests/sim/lesson_search.cpp): a low reference puts the bands'
// chopping, whose force ripple grows with the band over the reference, closer under the ring,
// which grows with the square of the current; 6 A left three pairs of the band series alike
// once matched in level.
const std::array<DemoDefinition, kDemoCount> catalogue{{
    {1,
     "Speed 3000 rpm, current control",
     "the {mode} ovalising ring struck 600 times a second; lines 200 Hz apart",
     {3000.0, currentControl(3.0, 0.5, 8.0, 28.0)}},
    {2,
     "Speed 2000 rpm, current control",
     "the same ring struck 400 times a second; lines 133 Hz apart",
     {2000.0, currentControl(3.0, 0.5, 8.0, 28.0)}},
    {3,
     "Speed 1000 rpm, current control",
     "a buzz of 200 strokes a second on the {mode} ring; lines 67 Hz apart; chopping near 2.9 kHz",
     {1000.0, currentControl(3.0, 0.5, 8.0, 28.0)}},
    {4,
     "Speed 500 rpm, current control",
     "single strokes, 100 a second, each striking the {mode} ring; lines 33 Hz apart",
     {500.0, currentControl(3.0, 0.5, 8.0, 28.0)}},
    {5,
     "Current control, band 0.2 A",
     "the narrow band chops near 8 kHz: a hiss, 6 to 9 dB over demo 7 above 8 kHz",
     {1000.0, currentControl(3.0, 0.2, 8.0, 28.0)}},
    {6,
     "Current control, band 1 A",
     "chopping near 1.3 kHz, below the {mode} ring",
     {1000.0, currentControl(3.0, 1.0, 8.0, 28.0)}},
    {7,
     "Current control, band 3 A",
     "slow chopping near 400 Hz: a low rattle, the strongest of the four bands from 350 to 700 Hz",
     {1000.0, currentControl(3.0, 3.0, 8.0, 28.0)}},
    {8,
     "Voltage control, PWM 2.5 kHz",
     "the 2.5 kHz carrier's sidebands, 10 to 12 dB over demo 3 at 2.4 to 2.6 kHz; 2 to 9 dB louder in all",
     {1000.0, voltageControl(2500.0, 0.5785, 8.0, 28.0)}},
    {9,
     "Single pulse, 3000 rpm",
     "the {mode} ring without chopping: 5 to 8 dB under demo 1 above 2.8 kHz",
     {3000.0, singlePulse(3.0, 28.0)}},
    {10,
     "Zero-voltage loop turn-off, 3000 rpm",
     "the {mode} ring 3 to 8 dB weaker than demo 9, at the same torque",
     {3000.0, singlePulse(4.0, 28.0)},
     true},
    {11,
     "Double stator yoke, 3000 rpm",
     "the ring moves up to {mode}, 9 to 15 dB weaker than demo 9",
     {3000.0, singlePulse(3.0, 28.0)},
     false,
     true},
}};

}  // namespace

const std::array<DemoDefinition, kDemoCount>& demoCatalogue()
{
    return catalogue;
}

const DemoDefinition& demoDefinition(int number)
{
    if (number < 1 || number > kDemoCount)
        throw std::out_of_range("no demo " + std::to_string(number));
    return catalogue[static_cast<std::size_t>(number - 1)];
}

}  // namespace tessary::sim
