// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 6/4 switched reluctance machine and its converter: the figures every other part of the
// model starts from. sim/README.md gives the reasoning behind each value.
#pragma once

#include "sim/units.h"

namespace tessary::sim {

struct MachineParameters {
    // Geometry of the magnetic circuit.
    double rotorRadius = 0.030;            // m
    double airGap = 0.30e-3;               // m
    double stackLength = 0.070;            // m
    double statorPoleArc = degrees(30.0);  // rad
    double rotorPoleArc = degrees(32.0);   // rad
    // Width over which fringing rounds the corners of the overlap curve.
    double fringingWidth = degrees(4.0);  // rad

    // Winding and steel.
    double turnsPerPhase = 252.0;        // two poles of 126 turns in series
    double kneeFluxDensity = 1.6;        // T, where the pole steel saturates
    double unalignedInductance = 0.018;  // H
    double phaseResistance = 1.25;       // ohm, at 75 degrees Celsius

    // Converter.
    double dcLinkVoltage = 300.0;  // V

    // Stator: 6 poles, rotor: 4 poles, 3 phases.
    static constexpr int kStatorPoles = 6;
    static constexpr int kRotorPoles = 4;
    static constexpr int kPhases = 3;
    // Rotor pole pitch: the period of every phase quantity in rotor angle.
    static constexpr double kRotorPolePitch = 2.0 * kPi / kRotorPoles;
    // Angle between the positions of successive phases (the stroke).
    static constexpr double kStrokeAngle = 2.0 * kPi / (kRotorPoles * kPhases);

    // Air-gap area under one fully overlapped pole, at the middle of the gap.
    double poleFaceArea() const { return (rotorRadius + 0.5 * airGap) * statorPoleArc * stackLength; }
    // Aligned minus unaligned inductance below saturation: the phase flux crosses two gaps in series.
    double overlapInductance() const
    {
        return turnsPerPhase * turnsPerPhase * kVacuumPermeability * poleFaceArea() / (2.0 * airGap);
    }
    // Flux linkage the overlapped poles carry when their steel saturates.
    double saturationFlux() const { return turnsPerPhase * kneeFluxDensity * poleFaceArea(); }
};

}  // namespace tessary::sim
