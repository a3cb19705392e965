// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive in the time domain: three phases of dpsi/dt = u - R i through the machine tables,
// the load J dw/dt = tau_em - tau_load, and the stator's modes, each driven by its own weighting
// of the three phases' pole forces.
//
// The run has three parts. First the rotor turns at exactly the demo's speed, long enough for
// every phase to go through its cycle; the mean electromagnetic torque of its last revolution
// sets the load. Then the rotor is free, against a fan-type load tau_0 (w / w_0)^2 that holds the
// speed at w_0, while the stator's vibration settles. The last revolution is the window that is
// recorded: samplesPerWindow samples, each step a whole fraction of a sample interval.
#pragma once

#include "sim/control_settings.h"
#include "demo/catalogue.h"
#include "sim/machine_parameters.h"
#include "sim/machine_tables.h"
#include "sim/magnetisation.h"
#include "sim/stator_mode.h"

#include <exception>
#include <functional>
#include <vector>

namespace tessary::sim {

// A run abandoned because its caller's proceed said no.
struct SimulationStopped : std::exception {
    const char* what() const noexcept override { return "the simulation was stopped"; }
};

struct SimulationOptions {
    int samplesPerWindow = kDataSetColumns;
    double maxStep = 0.5e-6;  // s; the steps are this long or a little shorter
    int constantSpeedRevolutions = 2;
    int settlingRevolutions = 6;
    double inertia = 2.0e-3;  // kg m^2, rotor and load
};

// Energy over the window, in joules, all three phases.
struct EnergyAccount {
    double electricalInput = 0.0;    // integral of u i
    double copperLoss = 0.0;         // integral of R i^2
    double mechanicalOutput = 0.0;   // integral of tau_em dtheta
    double fieldEnergyChange = 0.0;  // stored magnetic energy at the end minus at the start
};

struct DriveWindow {
    double sampleInterval = 0.0;  // s
    double step = 0.0;            // s, simulation step
    // Per sample, at the sample instant (phase a where it is a phase quantity):
    std::vector<double> current;      // A
    std::vector<double> normalForce;  // N, one pole of phase a
    std::vector<double> rotorAngle;   // rad, phase a from its unaligned position
    // Per stator mode, in the order the modes were given: the outward surface velocity over phase
    // a's pole, averaged over one sample interval centred on the instant (the mean keeps what lies
    // above the sampling rate from folding back).
    std::vector<std::vector<double>> modeVelocity;  // m/s
    // The same for the second member of each mode pair, whose antinode lies a quarter wave round
    // from phase a's pole (zeros for the breathing mode, which has none).
    std::vector<std::vector<double>> quadratureVelocity;  // m/s

    double loadTorque = 0.0;      // N m, tau_0
    double meanTorque = 0.0;      // N m, electromagnetic, over the window
    double meanSpeed = 0.0;       // rpm, over the window
    double rmsCurrent = 0.0;      // A, phase a
    double peakCurrent = 0.0;     // A
    double turnOffCurrent = 0.0;  // A, at the turn-off angle, mean over the window's turn-offs
    double peakForce = 0.0;       // N
    EnergyAccount energy;
};

// A sweep of the speed: per audio sample interval, the surface velocity of each mode (its mean
// over the interval) and the speed at the interval's middle.
struct SweepTrace {
    double sampleInterval = 0.0;                    // s
    double step = 0.0;                              // s, simulation step
    std::vector<std::vector<double>> modeVelocity;  // m/s, per mode as in DriveWindow
    std::vector<double> speed;                      // rpm
};

struct SweepSettings {
    double startSpeed = 300.0;    // rpm
    double endSpeed = 4000.0;     // rpm
    double duration = 12.0;       // s
    double sampleRate = 44100.0;  // Hz
    int stepsPerSample = 12;      // 1.9 us steps at 44.1 kHz
};

class DriveSimulation {
public:
    DriveSimulation(const MachineParameters& machine, const Magnetisation& magnetisation, const MachineTables& tables);

    // Throws std::runtime_error when the flux leaves the tables (settings that no drive could run).
    // proceed, when given, is asked now and then (every few thousand steps); false abandons the
    // run with SimulationStopped.
    DriveWindow run(const OperatingPoint& point, const std::vector<StatorMode>& modes,
                    const SimulationOptions& options = {}, const std::function<bool()>& proceed = {}) const;

    // The drive run once through a sweep of the speed: the mechanical speed is imposed, rising
    // linearly from start to end, while the phases' fluxes and the stator's modes carry over from
    // step to step (no steady states stitched together). It starts from rest: no flux, no
    // vibration. proceed, when given, is asked now and then with the part done (0..1); false
    // stops the sweep, which then returns what it has. Throws as run() does.
    SweepTrace sweep(const ControlSettings& control, const std::vector<StatorMode>& modes,
                     const SweepSettings& settings, const std::function<bool(double)>& proceed = {}) const;

private:
    const MachineParameters& machine_;
    const Magnetisation& magnetisation_;
    const MachineTables& tables_;
};

}  // namespace tessary::sim
