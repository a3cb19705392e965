// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stator's radial vibration: modes 0 (breathing), 2 (ovalising) and 4 of the yoke with the
// poles and coils on it. Their frequencies, masses and surface ratios come from a finite-element
// model of the cross-section (sim/stator_mode_table.h, written by sim/validation/stator_modes.py),
// interpolated over the yoke's thickness.
//
// Each mode is reduced to a lumped mass-spring-damper whose coordinate is the radial displacement
// of phase a's pole face:
//   m x'' + c x' + k x = sum_j w_j F_j   (F_j: the normal force on a pole of phase j, x inwards)
// The weights w_j are the mode shape cos(n phi) at the poles of phase j, seen from phase a's pole:
// the poles of phases b and c sit 60 and 120 degrees away, so mode 0 takes F_a + F_b + F_c and
// modes 2 and 4 both take F_a - 1/2 (F_b + F_c). The stroke-frequency part of the forces, common
// to the three phases, therefore drives only the breathing mode. Modes 2 and 4 come in pairs: the
// second member, sin(n phi), has its node at phase a's pole and takes +-sqrt(3)/2 (F_b - F_c).
#pragma once

#include <array>
#include <vector>

namespace tessary::sim {

struct StatorGeometry {
    double outerRadius = 0.060;    // m
    double yokeThickness = 0.012;  // m
    double stackLength = 0.070;    // m
    double youngsModulus = 200e9;  // Pa, electrical steel in the plane of the laminations
    double steelDensity = 7650.0;  // kg/m^3
    // The six poles: parallel-sided, as wide as the 30 degree pole arc's chord at the air gap,
    // from the yoke's bore to the air-gap radius (rotor radius and gap of MachineParameters).
    double poleTipRadius = 0.0303;  // m
    double poleWidth = 0.015685;    // m
    // The coils ride on the poles (about 0.9 kg of pole steel with them makes 2 kg on the yoke).
    double coilMass = 1.1;  // kg, all of them
    // Multiplies every natural frequency (each stiffness by its square, masses unchanged), to check
    // that what the demos show does not hinge on where a mode happens to lie.
    double frequencyScale = 1.0;

    static constexpr int kPoles = 6;

    double boreRadius() const { return outerRadius - yokeThickness; }
    // The same stator with a yoke this many times as thick, grown outwards (bore, poles and coils
    // unchanged).
    StatorGeometry withYokeFactor(double factor) const;
    StatorGeometry withDoubleYoke() const { return withYokeFactor(2.0); }
};

inline constexpr std::array<int, 3> kStatorModeOrders{2, 4, 0};

struct StatorMode {
    int order = 2;
    double mass = 0.0;                     // kg, per unit force on one pole of phase a
    double stiffness = 0.0;                // N/m
    double damping = 0.0;                  // N s/m
    std::array<double, 3> phaseWeights{};  // w_a, w_b, w_c
    // The pair's second member (order 2 and 4; zero for the breathing mode).
    std::array<double, 3> quadratureWeights{};
    // The outer surface's amplitude of the mode's order per unit displacement of the pole face:
    // what radiates. Below 1 where the yoke bends locally under the poles.
    double surfaceRatio = 1.0;

    double naturalFrequency() const;  // Hz, undamped
    double dampingRatio() const;
    double dampedFrequency() const;  // Hz, the ring-down frequency
    double drivingForce(double forceA, double forceB, double forceC) const
    {
        return phaseWeights[0] * forceA + phaseWeights[1] * forceB + phaseWeights[2] * forceC;
    }
    double quadratureForce(double forceA, double forceB, double forceC) const
    {
        return quadratureWeights[0] * forceA + quadratureWeights[1] * forceB + quadratureWeights[2] * forceC;
    }
    bool isPair() const { return order != 0; }
};

// Mode 0, 2 or 4 of the stator from the finite-element table, interpolated linearly in the yoke's
// thickness (factors 0.5 to 3 of the table's). Throws std::invalid_argument for another order, a
// yoke outside the table, or a stator whose other figures differ from those the table was
// computed for.
StatorMode statorMode(const StatorGeometry& geometry, int order);
// The modes of kStatorModeOrders, in that order.
std::vector<StatorMode> statorModes(const StatorGeometry& geometry);
// The ovalising mode among them, which decides the zero-voltage loop's timing.
const StatorMode& ovalisingMode(const std::vector<StatorMode>& modes);

// Modal damping ratio of laminated stators as measured over many machines:
// zeta = (2.76e-5 s * f + 0.062) / (2 pi).
double statorDampingRatio(double naturalFrequency);

// Advances the mode by fixed steps with the force held over each step. The step is exact for such
// a force (zero-order hold), so the lightly damped ring neither gains nor loses energy numerically.
class ModeIntegrator {
public:
    ModeIntegrator(const StatorMode& mode, double step);

    void advance(double force);
    double displacement() const { return x_; }
    double velocity() const { return v_; }

private:
    double xx_, xv_, vx_, vv_;  // state transition over one step
    double xf_, vf_;            // response to the held force
    double x_ = 0.0;
    double v_ = 0.0;
};

}  // namespace tessary::sim
