// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/magnetisation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

namespace {

// max(x, 0) averaged over a window of the given width: straight lines stay, a corner becomes a
// parabola. Averaging the piecewise-linear overlap this way models fringing and keeps the torque
// continuous in angle.
double smoothRamp(double x, double width)
{
    const double half = 0.5 * width;
    if (x <= -half)
        return 0.0;
    if (x >= half)
        return x;
    return (x + half) * (x + half) / (2.0 * width);
}

double smoothRampSlope(double x, double width)
{
    const double half = 0.5 * width;
    if (x <= -half)
        return 0.0;
    if (x >= half)
        return 1.0;
    return (x + half) / width;
}

}  // namespace

Magnetisation::Magnetisation(const MachineParameters& machine)
    : gap_(machine.airGap), unalignedInductance_(machine.unalignedInductance),
      overlapInductance_(machine.overlapInductance()), saturationFlux_(machine.saturationFlux()),
      fringingWidth_(machine.fringingWidth)
{
    const double aligned = 0.5 * MachineParameters::kRotorPolePitch;
    const double outer = 0.5 * (machine.statorPoleArc + machine.rotorPoleArc);
    const double inner = 0.5 * std::abs(machine.rotorPoleArc - machine.statorPoleArc);
    overlapCorners_[0] = aligned - outer;
    overlapCorners_[1] = aligned - inner;
    overlapCorners_[2] = aligned + inner;
    overlapCorners_[3] = aligned + outer;
    fullOverlapSpan_ = outer - inner;
    // The overlap must start and end inside one pole pitch, or the period would not close.
    if (fullOverlapSpan_ <= 0.0 || overlapCorners_[0] - 0.5 * fringingWidth_ < 0.0
        || overlapCorners_[3] + 0.5 * fringingWidth_ > MachineParameters::kRotorPolePitch)
        throw std::invalid_argument("pole arcs leave no unaligned region");
}

double Magnetisation::wrap(double angle) const
{
    constexpr double kPitch = MachineParameters::kRotorPolePitch;
    return angle - kPitch * std::floor(angle / kPitch);
}

double Magnetisation::overlap(double angle) const
{
    const double x = wrap(angle);
    const double w = fringingWidth_;
    const double* c = overlapCorners_;
    return (smoothRamp(x - c[0], w) - smoothRamp(x - c[1], w) - smoothRamp(x - c[2], w) + smoothRamp(x - c[3], w))
           / fullOverlapSpan_;
}

double Magnetisation::overlapSlope(double angle) const
{
    const double x = wrap(angle);
    const double w = fringingWidth_;
    const double* c = overlapCorners_;
    return (smoothRampSlope(x - c[0], w) - smoothRampSlope(x - c[1], w) - smoothRampSlope(x - c[2], w)
            + smoothRampSlope(x - c[3], w))
           / fullOverlapSpan_;
}

double Magnetisation::flux(double angle, double current) const
{
    const double x = current / kneeCurrent();
    return unalignedInductance_ * current - overlap(angle) * saturationFlux_ * std::expm1(-x);
}

double Magnetisation::incrementalInductance(double angle, double current) const
{
    return unalignedInductance_ + overlap(angle) * overlapInductance_ * std::exp(-current / kneeCurrent());
}

double Magnetisation::currentForFlux(double angle, double flux) const
{
    if (flux <= 0.0)
        return 0.0;
    // psi(i) is increasing and concave, so Newton's method started below the root (the secant
    // of the unsaturated curve is steeper than any chord) climbs to it without overshooting.
    const double f = overlap(angle);
    double current = flux / (unalignedInductance_ + f * overlapInductance_);
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double step = (flux - this->flux(angle, current)) / incrementalInductance(angle, current);
        current += step;
        if (std::abs(step) <= 1e-14 * std::max(1.0, current))
            break;
    }
    return current;
}

double Magnetisation::coEnergyAtGap(double angle, double current, double gap) const
{
    // The overlap permeance falls as 1/gap while the saturation flux is the steel's: the knee
    // current therefore scales with the gap.
    const double knee = kneeCurrent() * gap / gap_;
    const double x = current / knee;
    // i - I_s (1 - exp(-x)) = I_s (x + expm1(-x)), without cancellation for small x.
    return 0.5 * unalignedInductance_ * current * current
           + overlap(angle) * saturationFlux_ * knee * (x + std::expm1(-x));
}

double Magnetisation::fieldEnergy(double angle, double current) const
{
    return flux(angle, current) * current - coEnergy(angle, current);
}

double Magnetisation::torque(double angle, double current) const
{
    const double knee = kneeCurrent();
    const double x = current / knee;
    return overlapSlope(angle) * saturationFlux_ * knee * (x + std::expm1(-x));
}

double Magnetisation::normalForce(double angle, double current) const
{
    // -dW'/dg = f psi_s (I_s / g) (1 - (1 + x) exp(-x)), shared by the phase's two poles.
    const double knee = kneeCurrent();
    const double x = current / knee;
    const double saturating = -std::expm1(-x) - x * std::exp(-x);
    return 0.5 * overlap(angle) * saturationFlux_ * (knee / gap_) * saturating;
}

}  // namespace tessary::sim
