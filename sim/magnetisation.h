// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Magnetisation of one phase of the 6/4 machine, given by its co-energy W'(theta, i, gap).
//
// Flux linkage, torque and normal force are all partial derivatives of the one co-energy, so the
// three are consistent by construction:
//   psi(theta, i)  =  dW'/di      = L_u i + f(theta) psi_s (1 - exp(-i/I_s))
//   tau(theta, i)  =  dW'/dtheta  = f'(theta) psi_s (i - I_s (1 - exp(-i/I_s)))
//   F_n(theta, i)  = -1/2 dW'/dg  (per pole; the phase's two poles share the co-energy)
// f is the pole overlap (0 unaligned, 1 aligned) with fringing-rounded corners; psi_s is the flux
// linkage at which the overlapped steel saturates; the knee current I_s = psi_s / (L_a - L_u) is
// the magnetomotive force that drives psi_s across the gaps, so it grows in proportion to the gap.
// Angles are rotor angles of the phase, 0 at the unaligned position, period one rotor pole pitch.
#pragma once

#include "sim/machine_parameters.h"

namespace tessary::sim {

class Magnetisation {
public:
    explicit Magnetisation(const MachineParameters& machine);

    // Overlap fraction f and its derivative df/dtheta (per radian).
    double overlap(double angle) const;
    double overlapSlope(double angle) const;

    double flux(double angle, double current) const;
    // dpsi/di at constant angle; always at least the unaligned inductance.
    double incrementalInductance(double angle, double current) const;
    // The current that gives the flux linkage (flux >= 0).
    double currentForFlux(double angle, double flux) const;

    double coEnergy(double angle, double current) const { return coEnergyAtGap(angle, current, gap_); }
    double coEnergyAtGap(double angle, double current, double gap) const;
    // Magnetic field energy psi i - W': what the phase holds and gives back when demagnetised.
    double fieldEnergy(double angle, double current) const;

    double torque(double angle, double current) const;
    // Attraction between one stator pole and the rotor, positive inwards.
    double normalForce(double angle, double current) const;

    double unalignedInductance() const { return unalignedInductance_; }
    double overlapInductance() const { return overlapInductance_; }
    double saturationFlux() const { return saturationFlux_; }
    double kneeCurrent() const { return saturationFlux_ / overlapInductance_; }

private:
    double wrap(double angle) const;

    double gap_;
    double unalignedInductance_;
    double overlapInductance_;
    double saturationFlux_;
    double fringingWidth_;
    // Where the pole edges meet and part, in the order the rotor passes them.
    double overlapCorners_[4];
    double fullOverlapSpan_;
};

}  // namespace tessary::sim
