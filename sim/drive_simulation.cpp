#include "sim/drive_simulation.h"

#include "sim/phase_leg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

namespace {

constexpr int phaseCount = MachineParameters::phases;

// Phase k reaches each position one stroke after phase k - 1.
double phaseAngle(double rotorAngle, int phase)
{
    return rotorAngle - phase * MachineParameters::strokeAngle;
}

}  // namespace

DriveSimulation::DriveSimulation(const MachineParameters& machine, const Magnetisation& magnetisation,
                                 const MachineTables& tables)
    : machine_(machine), magnetisation_(magnetisation), tables_(tables)
{
}

DriveWindow DriveSimulation::run(const OperatingPoint& point, const StatorMode& mode,
                                 const SimulationOptions& options) const
{
    if (!(point.speed > 0.0))
        throw std::invalid_argument("the speed must be positive");
    const int samples = options.samplesPerWindow;
    const double nominalSpeed = rpmToRadPerSecond(point.speed);
    const double revolution = 2.0 * pi / nominalSpeed;
    const double sampleInterval = revolution / samples;
    // An even number of steps per sample, so that the velocity mean can be centred on the sample.
    int stepsPerSample = static_cast<int>(std::ceil(sampleInterval / options.maxStep));
    stepsPerSample += stepsPerSample % 2;
    const double dt = sampleInterval / stepsPerSample;
    const long stepsPerRevolution = static_cast<long>(samples) * stepsPerSample;
    const long freeStart = options.constantSpeedRevolutions * stepsPerRevolution;
    const long windowStart = freeStart + options.settlingRevolutions * stepsPerRevolution;
    const long windowEnd = windowStart + stepsPerRevolution;
    const long lastStep = windowEnd + stepsPerSample / 2;
    const double resistance = machine_.phaseResistance;
    const double maxFlux = tables_.maxFlux();

    DriveWindow window;
    window.sampleInterval = sampleInterval;
    window.step = dt;
    window.current.resize(samples);
    window.normalForce.resize(samples);
    window.rotorAngle.resize(samples);
    window.surfaceVelocity.assign(samples, 0.0);

    std::array<PhaseLeg, phaseCount> legs{PhaseLeg(point.control, machine_.dcLinkVoltage),
                                          PhaseLeg(point.control, machine_.dcLinkVoltage),
                                          PhaseLeg(point.control, machine_.dcLinkVoltage)};
    std::array<double, phaseCount> flux{};
    ModeIntegrator stator(mode, dt);
    double angle = 0.0;
    double speed = nominalSpeed;
    double loadTorque = 0.0;
    double torqueSum = 0.0;
    double windowTorqueSum = 0.0;
    double currentSquareSum = 0.0;
    double windowStartAngle = 0.0;
    double windowEndAngle = 0.0;

    auto storedEnergy = [&] {
        double energy = 0.0;
        for (int k = 0; k < phaseCount; ++k)
            energy += magnetisation_.fieldEnergy(phaseAngle(angle, k), tables_.current(phaseAngle(angle, k), flux[k]));
        return energy;
    };

    for (long s = 0; s < lastStep; ++s) {
        const double time = static_cast<double>(s) * dt;
        if (s == windowStart) {
            window.energy.fieldEnergyChange = -storedEnergy();
            windowStartAngle = angle;
        }
        if (s == windowEnd) {
            window.energy.fieldEnergyChange += storedEnergy();
            windowEndAngle = angle;
        }
        const bool inWindow = s >= windowStart && s < windowEnd;

        std::array<MachineTables::PhaseQuantities, phaseCount> phase;
        double torque = 0.0;
        for (int k = 0; k < phaseCount; ++k) {
            phase[k] = tables_.evaluate(phaseAngle(angle, k), flux[k]);
            torque += phase[k].torque;
        }
        const double modeForce = phase[0].normalForce - 0.5 * (phase[1].normalForce + phase[2].normalForce);

        // The sample this step belongs to, for the centred velocity mean.
        const long fromWindow = s - windowStart + stepsPerSample / 2;
        if (fromWindow >= 0 && fromWindow < stepsPerRevolution)
            window.surfaceVelocity[fromWindow / stepsPerSample] -= stator.velocity() / stepsPerSample;
        if (inWindow && (s - windowStart) % stepsPerSample == 0) {
            const long n = (s - windowStart) / stepsPerSample;
            window.current[n] = phase[0].current;
            window.normalForce[n] = phase[0].normalForce;
            window.rotorAngle[n] = angle - MachineParameters::rotorPolePitch * std::floor(angle / MachineParameters::rotorPolePitch);
        }

        for (int k = 0; k < phaseCount; ++k) {
            const double i = phase[k].current;
            const double u = legs[k].voltage(phaseAngle(angle, k), i, time, dt);
            double next = flux[k] + (u - resistance * i) * dt;
            if (next <= 0.0) {
                // The diodes stop the current within the step: the terminal voltage is whatever
                // takes the flux exactly to zero.
                next = 0.0;
                legs[k].fluxExhausted();
            }
            if (next > maxFlux)
                throw std::runtime_error("phase flux beyond the magnetisation tables");
            if (inWindow) {
                window.energy.electricalInput += i * (next - flux[k]) + resistance * i * i * dt;
                window.energy.copperLoss += resistance * i * i * dt;
            }
            flux[k] = next;
        }
        stator.advance(modeForce);

        if (s < freeStart) {
            if (s >= freeStart - stepsPerRevolution)
                torqueSum += torque;
            if (s == freeStart - 1)
                loadTorque = torqueSum / stepsPerRevolution;
        } else {
            const double relative = speed / nominalSpeed;
            speed += (torque - loadTorque * relative * relative) / options.inertia * dt;
        }
        const double turn = speed * dt;
        if (inWindow) {
            window.energy.mechanicalOutput += torque * turn;
            windowTorqueSum += torque;
            currentSquareSum += phase[0].current * phase[0].current;
            window.peakCurrent = std::max(window.peakCurrent, phase[0].current);
            window.peakForce = std::max(window.peakForce, phase[0].normalForce);
        }
        angle += turn;
    }

    window.loadTorque = loadTorque;
    window.meanTorque = windowTorqueSum / stepsPerRevolution;
    window.rmsCurrent = std::sqrt(currentSquareSum / stepsPerRevolution);
    window.meanSpeed = (windowEndAngle - windowStartAngle) / revolution * 60.0 / (2.0 * pi);
    return window;
}

}  // namespace tessary::sim
