// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Computes a demo: the drive simulation at its operating point, the stator's vibration and the
// sound at the listener.
#pragma once

#include "sim/acoustics.h"
#include "sim/demo_catalogue.h"
#include "sim/drive_simulation.h"
#include "sim/machine_parameters.h"
#include "sim/machine_tables.h"
#include "sim/magnetisation.h"
#include "sim/stator_mode.h"

#include <functional>

namespace tessary::sim {

struct DemoResult {
    const DemoDefinition* definition = nullptr;
    OperatingPoint point;  // as run: the zero-voltage time filled in
    StatorGeometry stator;
    std::vector<StatorMode> modes;  // orders kStatorModeOrders
    DriveWindow drive;
    PressureWindow sound;
};

class DemoModel {
public:
    DemoModel(const MachineParameters& machine = {}, const StatorGeometry& stator = {});

    DemoResult compute(const DemoDefinition& demo) const;
    // The demo's drive on the given stator (compute() takes this model's, or its double yoke);
    // proceed as for DriveSimulation::run.
    DemoResult computeOn(const DemoDefinition& demo, const StatorGeometry& stator,
                         const std::function<bool()>& proceed = {}) const;
    // The settings a demo runs with on this model's stator: the zero-voltage time follows its
    // ovalising mode.
    OperatingPoint operatingPoint(const DemoDefinition& demo, const std::vector<StatorMode>& modes) const;

    const MachineParameters& machine() const { return machine_; }
    const Magnetisation& magnetisation() const { return magnetisation_; }
    const MachineTables& tables() const { return tables_; }
    const StatorGeometry& stator() const { return stator_; }

    // For tests: every demo runs this many times as fast as its catalogue speed, to show that a
    // lesson does not rest on one speed. The sounds loop without a seam only at 1.
    void setSpeedScale(double scale) { speedScale_ = scale; }

    static constexpr double kListeningDistance = 1.0;  // m

private:
    MachineParameters machine_;
    Magnetisation magnetisation_;
    MachineTables tables_;
    StatorGeometry stator_;
    double speedScale_ = 1.0;
};

// How long a zero-voltage loop lasts on a stator with these modes: half a period of its ovalising
// mode, the same rule for a demo and for an explored drive.
double zeroVoltageLoopTime(const std::vector<StatorMode>& modes);

// Each mode's radiator: the stack's outer cylinder, heard at the listening distance on phase a's
// pole axis, in the stack's mid-plane.
std::vector<CylinderRadiator> statorRadiators(const StatorGeometry& stator, const std::vector<StatorMode>& modes);

}  // namespace tessary::sim
