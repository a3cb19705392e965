// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three tables the drive simulation reads per phase and step: current i(theta, psi), torque
// tau(theta, i) and normal force F_n(theta, i), sampled from the magnetisation model once.
#pragma once

#include "sim/angle_table.h"
#include "sim/magnetisation.h"

namespace tessary::sim {

struct TableResolution {
    int anglePoints = 361;  // 0.25 degree steps over the 90 degree pole pitch
    int currentPoints = 401;
    int fluxPoints = 401;
    double maxCurrent = 40.0;  // A; well above anything the demos reach
};

class MachineTables {
public:
    explicit MachineTables(const Magnetisation& magnetisation, const TableResolution& resolution = {});

    struct PhaseQuantities {
        double current;
        double torque;
        double normalForce;
    };
    // All three for one phase at once: the angle is located once for the three tables.
    PhaseQuantities evaluate(double angle, double flux) const;

    double current(double angle, double flux) const { return current_.interpolate(angle, flux); }
    double torque(double angle, double current) const { return torque_.interpolate(angle, current); }
    double normalForce(double angle, double current) const { return force_.interpolate(angle, current); }

    // The tables cover 0..maxFlux() and 0..maxCurrent().
    double maxFlux() const { return current_.yMax(); }
    double maxCurrent() const { return torque_.yMax(); }

    const AngleTable& currentTable() const { return current_; }
    const AngleTable& torqueTable() const { return torque_; }
    const AngleTable& forceTable() const { return force_; }

private:
    AngleTable current_;
    AngleTable torque_;
    AngleTable force_;
};

}  // namespace tessary::sim
