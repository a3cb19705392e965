// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_model.h"

namespace tessary::sim {

// Takes a demo from its definition to the sound at the listener. The stator's modes come first,
// then the operating point, the drive simulation with those modes, and the radiation of their
// surface velocities. The machine's tables are built once here, each member from the one before,
// so the declaration order in the class matters.
DemoModel::DemoModel(const MachineParameters& machine, const StatorGeometry& stator)
    : machine_(machine), magnetisation_(machine_), tables_(magnetisation_), stator_(stator)
{
}

OperatingPoint DemoModel::operatingPoint(const DemoDefinition& demo, const std::vector<StatorMode>& modes) const
{
    // Works on a copy, so the catalogue's definition keeps its own speed and times.
    OperatingPoint point = demo.point;
    point.speed *= speedScale_;
    if (demo.zeroVoltageLoop)
        point.control.zeroVoltageTime = zeroVoltageLoopTime(modes);
    return point;
}

double zeroVoltageLoopTime(const std::vector<StatorMode>& modes)
{
    // For example, a damped frequency of 2000 Hz gives 0.25 ms.
    return 0.5 / ovalisingMode(modes).dampedFrequency();
}

std::vector<CylinderRadiator> statorRadiators(const StatorGeometry& stator, const std::vector<StatorMode>& modes)
{
    std::vector<CylinderRadiator> radiators;
    // One radiator per mode in the same order, so that index m here matches modeVelocity[m].
    for (const StatorMode& mode : modes)
        radiators.emplace_back(stator.outerRadius, stator.stackLength, DemoModel::kListeningDistance, mode.order);
    return radiators;
}

DemoResult DemoModel::compute(const DemoDefinition& demo) const
{
    return computeOn(demo, demo.doubleYoke ? stator_.withDoubleYoke() : stator_);
}

DemoResult DemoModel::computeOn(const DemoDefinition& demo, const StatorGeometry& stator,
                                const std::function<bool()>& proceed) const
{
    DemoResult result;
    // Only the address is kept, so the definition must outlive the result.
    result.definition = &demo;
    result.stator = stator;
    // The modes must precede the operating point, whose zero-voltage time may depend on them.
    result.modes = statorModes(result.stator);
    result.point = operatingPoint(demo, result.modes);

    // If proceed returns false, run throws SimulationStopped and no partial result is returned.
    result.drive = DriveSimulation(machine_, magnetisation_, tables_).run(result.point, result.modes, {}, proceed);
    result.sound = radiatePressure(result.drive.modeVelocity, result.drive.sampleInterval,
                                   statorRadiators(result.stator, result.modes));
    return result;
}

}  // namespace tessary::sim
