// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_catalogue.h"

#include "sim/units.h"

#include <stdexcept>

namespace tessary::sim {

namespace {

// Demos 1 to 7 share this current control and differ in their band only: the reference, the
// angles and hard chopping (-U above the band).
ControlSettings currentControl(double band)
{
    ControlSettings control;
    control.mode = ControlMode::CurrentHysteresis;
    control.currentReference = 3.0;
    control.currentBand = band;
    control.hardChopping = true;
    control.turnOnAngle = degrees(22.0);
    control.turnOffAngle = degrees(36.0);
    return control;
}

ControlSettings voltageControl(double frequency, double duty, double turnOn, double turnOff)
{
    ControlSettings control;
    control.mode = ControlMode::VoltagePwm;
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

// The speed series shares one current control with the band series; the band series and the
// voltage control run at 1000 rpm, where the chopping is clearly audible; the turn-off demos at
// 3000 rpm, where the DC link can only just drive the current (single pulse; the current control
// no longer reaches its band there). Compared demos deliver the same torque: the PWM duty ratio
// gives demo 3's, and the zero-voltage loop, which keeps the current flowing a little longer,
// turns on 1 degree later than plain single pulse.
//
// The settings were chosen by scoring candidates on the whole grid of stator frequencies and
// speeds (tests/sim/lesson_search.cpp). The current control chops hard: the current then falls
// about as fast as it rises, its ripple is nearly a triangle, and a wider band's harmonics stay
// out of a narrower band's octave (soft chopping at 1000 rpm rises more than twice as fast as it
// falls, a sawtooth whose second harmonic lands in the next band's octave). Turning on at 22
// degrees, where the poles already overlap, keeps the inductance, and so the chopping frequency,
// within an octave over the conduction. The reference of 3 A with the turn-off at 36 degrees lets
// the 3 A band's rattle and the ring differ from the 0.2 A band's by 6 dB in a third octave once
// the two are matched in level, at every stator frequency and speed of the grid; demo 7 then gives
// 8 % less torque than demo 3. Demo 3's band, which no caption names, is 0.4 A: near 0.5 A its
// chopping comes close to mode 4 (7.1 kHz). The PWM chops soft: hard chopping's ripple
// puts a carrier sideband (they lie 67 Hz apart, mode 2's half-power band is 65 Hz wide) on the
// ring.
const std::array<DemoDefinition, kDemoCount> catalogue{{
    {1,
     "Speed 3000 rpm, current control",
     "the {mode} ovalising ring struck 600 times a second; lines 200 Hz apart",
     {3000.0, currentControl(0.4)}},
    {2,
     "Speed 2000 rpm, current control",
     "the same ring struck 400 times a second; lines 133 Hz apart",
     {2000.0, currentControl(0.4)}},
    {3,
     "Speed 1000 rpm, current control",
     "a buzz of 200 strokes a second on the {mode} ring; lines 67 Hz apart; the 0.4 A band chops near 8 kHz, "
     "10.0 to 12.5 dB over demos 5, 6 and 7 from 5.7 to 11.3 kHz",
     {1000.0, currentControl(0.4)}},
    {4,
     "Speed 500 rpm, current control",
     "single strokes, 100 a second, each striking the {mode} ring; the chopping, not locked to the strokes, "
     "rings it between the lines too",
     {500.0, currentControl(0.4)}},
    {5,
     "Current control, band 0.2 A",
     "the narrow band chops near 15 kHz: a faint hiss, 7.5 to 9.5 dB over demos 3, 6 and 7 from 11 to 23 kHz",
     {1000.0, currentControl(0.2)}},
    {6,
     "Current control, band 1 A",
     "chopping near 3 kHz, above the {mode} ring: 8.0 to 10.0 dB over demos 3, 5 and 7 from 2.8 to 5.7 kHz",
     {1000.0, currentControl(1.0)}},
    {7,
     "Current control, band 3 A",
     "slow chopping near 1 kHz, a rattle under the {mode} ring: 9.0 to 10.0 dB over demos 3, 5 and 6 from "
     "0.7 to 1.4 kHz",
     {1000.0, currentControl(3.0)}},
    {8,
     "Voltage control, PWM 2.5 kHz",
     "the 2.5 kHz carrier's sidebands, 13 to 19 dB over demo 3 at 2.4 to 2.6 kHz; in all -7 to 0.5 dB against "
     "demo 3",
     {1000.0, voltageControl(2500.0, 0.1515, 8.0, 36.0)}},
    {9,
     "Single pulse, 3000 rpm",
     "the {mode} ring struck harder, without demo 1's slow rise: 4 to 5.5 dB under demo 1 above 2.8 kHz",
     {3000.0, singlePulse(3.0, 27.0)}},
    {10,
     "Zero-voltage loop turn-off, 3000 rpm",
     "the {mode} ring 2 to 8.5 dB weaker than demo 9, at the same torque",
     {3000.0, singlePulse(4.0, 27.0)},
     true},
    {11,
     "Double stator yoke, 3000 rpm",
     "the ring moves up to {mode}, 9 to 15 dB weaker than demo 9",
     {3000.0, singlePulse(3.0, 27.0)},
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
