// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the converter drives each phase: the inputs box of the model diagram.
#pragma once

namespace tessary::sim {

enum class ControlMode {
    // Between turn-on and turn-off the current is held in a band around the reference: the leg
    // applies the DC link voltage below the band; above it the current freewheels at zero volts
    // (soft chopping) or returns to the DC link at -U (hard chopping).
    CurrentHysteresis,
    // Between turn-on and turn-off the leg switches at a fixed frequency: the DC link voltage for
    // the duty ratio's part of each period; for the rest zero volts (soft chopping, one switch
    // opens) or the negative DC link voltage (hard chopping, both open).
    VoltagePwm,
    // The DC link voltage for the whole interval from turn-on to turn-off.
    SinglePulse,
};

struct ControlSettings {
    ControlMode mode = ControlMode::SinglePulse;
    // Rotor angles of the phase, from its unaligned position (radians).
    double turnOnAngle = 0.0;
    double turnOffAngle = 0.0;
    double currentReference = 0.0;    // A, current control
    double currentBand = 0.0;         // A, full width of the band, current control
    double switchingFrequency = 0.0;  // Hz, voltage PWM
    double dutyRatio = 1.0;           // voltage PWM
    // Both switches open in the off-time, so the phase sees -U rather than 0 V. Voltage PWM: for
    // the same mean voltage the flux ripple at the carrier is (1 + d)/(2 d) times that of soft
    // chopping at duty d. Current control: the current falls about as fast as it rises, so the
    // ripple is nearly a triangle, whose harmonics fall with the square of their order.
    bool hardChopping = false;
    // After turn-off, seconds of freewheeling at zero volts before the negative DC link voltage
    // takes the flux down; 0 for the usual direct turn-off.
    double zeroVoltageTime = 0.0;
};

struct OperatingPoint {
    double speed = 0.0;  // rpm
    ControlSettings control;
};

}  // namespace tessary::sim
