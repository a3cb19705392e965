// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/machine_tables.h"

#include <algorithm>

namespace tessary::sim {

// Samples the magnetisation model once over a rotor pole pitch, so that later evaluations are
// interpolations. The constructor tabulates current against flux, and torque and force against
// current; evaluate chains them in that order.
MachineTables::MachineTables(const Magnetisation& magnetisation, const TableResolution& resolution)
{
    constexpr double kPitch = MachineParameters::kRotorPolePitch;
    const double maxCurrent = resolution.maxCurrent;
    // The aligned curve reaches the largest flux for a given current.
    double maxFlux = 0.0;
    // Both ends of the pitch are sampled: 5 points over 90 degrees lie 22.5 apart. Fewer than two
    // would divide by zero.
    for (int a = 0; a < resolution.anglePoints; ++a)
        maxFlux = std::max(maxFlux, magnetisation.flux(kPitch * a / (resolution.anglePoints - 1), maxCurrent));

    current_ = AngleTable(kPitch, resolution.anglePoints, maxFlux, resolution.fluxPoints);
    torque_ = AngleTable(kPitch, resolution.anglePoints, maxCurrent, resolution.currentPoints);
    force_ = AngleTable(kPitch, resolution.anglePoints, maxCurrent, resolution.currentPoints);
    for (int a = 0; a < resolution.anglePoints; ++a) {
        const double angle = torque_.angleAt(a);
        for (int k = 0; k < resolution.fluxPoints; ++k)
            current_.at(a, k) = magnetisation.currentForFlux(angle, current_.yAt(k));
        for (int k = 0; k < resolution.currentPoints; ++k) {
            torque_.at(a, k) = magnetisation.torque(angle, torque_.yAt(k));
            force_.at(a, k) = magnetisation.normalForce(angle, force_.yAt(k));
        }
    }
}

MachineTables::PhaseQuantities MachineTables::evaluate(double angle, double flux) const
{
    // One angle lookup serves all three tables because they share pitch and number of angle
    // points; tables with differing angle grids would need their own.
    const AngleTable::AnglePosition position = current_.locate(angle);
    const double current = current_.interpolate(position, flux);
    return {current, torque_.interpolate(position, current), force_.interpolate(position, current)};
}

}  // namespace tessary::sim
