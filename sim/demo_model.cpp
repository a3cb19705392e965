#include "sim/demo_model.h"

namespace tessary::sim {

DemoModel::DemoModel(const MachineParameters& machine, const StatorGeometry& stator)
    : machine_(machine), magnetisation_(machine_), tables_(magnetisation_), stator_(stator)
{
}

DemoResult DemoModel::compute(const DemoDefinition& demo) const
{
    DemoResult result;
    result.definition = &demo;
    result.stator = demo.doubleYoke ? stator_.withDoubleYoke() : stator_;
    result.mode = statorMode(result.stator);
    result.point = demo.point;
    if (demo.zeroVoltageLoop)
        result.point.control.zeroVoltageTime = 0.5 / result.mode.dampedFrequency();

    result.drive = DriveSimulation(machine_, magnetisation_, tables_).run(result.point, result.mode);
    const SphereRadiator radiator = SphereRadiator::forFrame(result.stator.outerRadius, kFrameLength,
                                                             kListeningDistance, StatorGeometry::kModeOrder);
    result.sphereRadius = radiator.sphereRadius();
    result.sound = radiatePressure(result.drive.surfaceVelocity, result.drive.sampleInterval, radiator);
    return result;
}

}  // namespace tessary::sim
