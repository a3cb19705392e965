// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/drive_simulation.h"

#include "sim/phase_leg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tessary::sim {

namespace {

constexpr int kPhaseCount = MachineParameters::kPhases;

// Phase k reaches each position one stroke after phase k - 1.
double phaseAngle(double rotorAngle, int phase)
{
    return rotorAngle - phase * MachineParameters::kStrokeAngle;
}

// How the run is cut into steps: an even number per sample interval, so that a velocity mean can
// be centred on each sample.
struct StepPlan {
    double step;
    int stepsPerSample;
    long stepsPerRevolution;

    long halfSample() const { return stepsPerSample / 2; }
};

StepPlan stepPlan(double sampleInterval, int samples, double maxStep)
{
    int stepsPerSample = static_cast<int>(std::ceil(sampleInterval / maxStep));
    stepsPerSample += stepsPerSample % 2;
    return {sampleInterval / stepsPerSample, stepsPerSample, static_cast<long>(samples) * stepsPerSample};
}

// The three phases with their converter legs, the stator's modes and the rotor, advanced one fixed
// step at a time. The rotor first turns at exactly its nominal speed; once released it is free
// against a fan-type load.
class DriveState {
public:
    // The machine at the present instant, from the fluxes and the rotor angle.
    struct Instant {
        std::array<MachineTables::PhaseQuantities, kPhaseCount> phase;
        double torque = 0.0;  // N m, all phases
    };
    // What one step moved: per phase the electrical input and the copper loss (J), and the turn
    // of the rotor (rad).
    struct StepFlows {
        std::array<double, kPhaseCount> input;
        std::array<double, kPhaseCount> copperLoss;
        // The current of each phase that was turned off at the start of the step, 0 for the others.
        std::array<double, kPhaseCount> turnOffCurrent;
        double turn;
    };

    DriveState(const MachineParameters& machine, const MachineTables& tables, const OperatingPoint& point,
               const std::vector<StatorMode>& modes, double nominalSpeed, double step)
        : tables_(tables), resistance_(machine.phaseResistance),
          maxFlux_(tables.maxFlux()), legs_{PhaseLeg(point.control, machine.dcLinkVoltage),
                                            PhaseLeg(point.control, machine.dcLinkVoltage),
                                            PhaseLeg(point.control, machine.dcLinkVoltage)},
          modes_(modes), nominalSpeed_(nominalSpeed), speed_(nominalSpeed), step_(step)
    {
        for (const StatorMode& mode : modes_) {
            stator_.emplace_back(mode, step);
            quadrature_.emplace_back(mode, step);
        }
    }

    Instant evaluate() const
    {
        Instant now;
        for (int k = 0; k < kPhaseCount; ++k) {
            now.phase[k] = tables_.evaluate(phaseAngle(angle_, k), flux_[k]);
            now.torque += now.phase[k].torque;
        }
        return now;
    }

    // One step on from the instant just evaluated. Throws when a flux leaves the tables.
    StepFlows advance(const Instant& now)
    {
        const double time = static_cast<double>(stepIndex_) * step_;
        StepFlows flows{};
        for (int k = 0; k < kPhaseCount; ++k) {
            const double i = now.phase[k].current;
            const bool wasConducting = legs_[k].state() == PhaseLeg::State::Conducting;
            const double u = legs_[k].voltage(phaseAngle(angle_, k), i, time, step_);
            flows.turnOffCurrent[k] = wasConducting && legs_[k].state() != PhaseLeg::State::Conducting ? i : 0.0;
            double next = flux_[k] + (u - resistance_ * i) * step_;
            if (next <= 0.0) {
                // The diodes stop the current within the step: the terminal voltage is whatever
                // takes the flux exactly to zero.
                next = 0.0;
                legs_[k].fluxExhausted();
            }
            if (next > maxFlux_)
                throw std::runtime_error("phase flux beyond the magnetisation tables");
            // u i over the step by the trapezoid rule: the current at the end of the last step is
            // known only now, so its half of that step's input is added here. Taking the current
            // at the start alone leaves half of each step's change of i times the change of psi
            // in the account, which hard chopping (|u| = U all the time) sums to about 1 %.
            flows.input[k] = 0.5 * (i - previousCurrent_[k]) * previousFluxStep_[k] + i * (next - flux_[k])
                             + resistance_ * i * i * step_;
            previousCurrent_[k] = i;
            previousFluxStep_[k] = next - flux_[k];
            flows.copperLoss[k] = resistance_ * i * i * step_;
            flux_[k] = next;
        }
        for (std::size_t m = 0; m < stator_.size(); ++m) {
            const double fa = now.phase[0].normalForce, fb = now.phase[1].normalForce, fc = now.phase[2].normalForce;
            stator_[m].advance(modes_[m].drivingForce(fa, fb, fc));
            if (modes_[m].isPair())
                quadrature_[m].advance(modes_[m].quadratureForce(fa, fb, fc));
        }
        if (released_) {
            const double relative = speed_ / nominalSpeed_;
            speed_ += (now.torque - loadTorque_ * relative * relative) / inertia_ * step_;
        }
        flows.turn = speed_ * step_;
        angle_ += flows.turn;
        ++stepIndex_;
        return flows;
    }

    // From now on the rotor is free against a load of loadTorque (w / w_0)^2.
    void release(double loadTorque, double inertia)
    {
        released_ = true;
        loadTorque_ = loadTorque;
        inertia_ = inertia;
    }

    // The rotor turns at this speed over the next step, whatever the torque.
    void imposeSpeed(double speed) { speed_ = speed; }

    double angle() const { return angle_; }
    std::size_t modeCount() const { return stator_.size(); }
    // Outward velocity of the stack's outer surface over phase a's pole in mode m (its part of the
    // mode's order, which is what radiates).
    double surfaceVelocity(std::size_t m) const { return -modes_[m].surfaceRatio * stator_[m].velocity(); }
    // The same for the pair's second member (its antinode a quarter wave round), 0 for mode 0.
    double quadratureVelocity(std::size_t m) const { return -modes_[m].surfaceRatio * quadrature_[m].velocity(); }

    // Magnetic energy held by the three phases.
    double storedEnergy(const Magnetisation& magnetisation) const
    {
        double energy = 0.0;
        for (int k = 0; k < kPhaseCount; ++k)
            energy +=
                magnetisation.fieldEnergy(phaseAngle(angle_, k), tables_.current(phaseAngle(angle_, k), flux_[k]));
        return energy;
    }

private:
    const MachineTables& tables_;
    double resistance_;
    double maxFlux_;
    std::array<PhaseLeg, kPhaseCount> legs_;
    std::array<double, kPhaseCount> flux_{};
    std::array<double, kPhaseCount> previousCurrent_{};   // A, at the start of the last step
    std::array<double, kPhaseCount> previousFluxStep_{};  // Wb, the last step's change
    std::vector<StatorMode> modes_;
    std::vector<ModeIntegrator> stator_;
    std::vector<ModeIntegrator> quadrature_;  // second members of the pairs (idle for mode 0)
    double nominalSpeed_;
    double speed_;
    double angle_ = 0.0;
    double step_;
    long stepIndex_ = 0;  // the time is stepIndex_ * step_
    bool released_ = false;
    double loadTorque_ = 0.0;
    double inertia_ = 0.0;
};

// The recorded revolution: the samples at the sample instants, the surface velocity averaged
// over one sample interval around each, and the totals. Steps are counted from the window's
// first; the first velocity mean begins half a sample before it.
class WindowRecorder {
public:
    WindowRecorder(const StepPlan& plan, int samples, double sampleInterval, std::size_t modes) : plan_(plan)
    {
        window_.sampleInterval = sampleInterval;
        window_.step = plan.step;
        window_.current.resize(samples);
        window_.normalForce.resize(samples);
        window_.rotorAngle.resize(samples);
        window_.modeVelocity.assign(modes, std::vector<double>(samples, 0.0));
        window_.quadratureVelocity.assign(modes, std::vector<double>(samples, 0.0));
    }

    void addVelocities(long fromStart, const DriveState& drive)
    {
        const long shifted = fromStart + plan_.halfSample();
        if (shifted < 0 || shifted >= plan_.stepsPerRevolution)
            return;
        const auto sample = static_cast<std::size_t>(shifted / plan_.stepsPerSample);
        for (std::size_t m = 0; m < window_.modeVelocity.size(); ++m) {
            window_.modeVelocity[m][sample] += drive.surfaceVelocity(m) / plan_.stepsPerSample;
            window_.quadratureVelocity[m][sample] += drive.quadratureVelocity(m) / plan_.stepsPerSample;
        }
    }

    void open(double storedEnergy, double angle)
    {
        window_.energy.fieldEnergyChange = -storedEnergy;
        startAngle_ = angle;
    }

    void record(long fromStart, double angle, const DriveState::Instant& now, const DriveState::StepFlows& flows)
    {
        if (fromStart % plan_.stepsPerSample == 0) {
            const long n = fromStart / plan_.stepsPerSample;
            window_.current[n] = now.phase[0].current;
            window_.normalForce[n] = now.phase[0].normalForce;
            constexpr double kPitch = MachineParameters::kRotorPolePitch;
            window_.rotorAngle[n] = angle - kPitch * std::floor(angle / kPitch);
        }
        for (int k = 0; k < kPhaseCount; ++k) {
            window_.energy.electricalInput += flows.input[k];
            window_.energy.copperLoss += flows.copperLoss[k];
            if (flows.turnOffCurrent[k] > 0.0) {
                turnOffCurrentSum_ += flows.turnOffCurrent[k];
                ++turnOffs_;
            }
        }
        window_.energy.mechanicalOutput += now.torque * flows.turn;
        torqueSum_ += now.torque;
        currentSquareSum_ += now.phase[0].current * now.phase[0].current;
        window_.peakCurrent = std::max(window_.peakCurrent, now.phase[0].current);
        window_.peakForce = std::max(window_.peakForce, now.phase[0].normalForce);
    }

    DriveWindow close(double storedEnergy, double angle, double loadTorque, double revolution)
    {
        window_.energy.fieldEnergyChange += storedEnergy;
        const double steps = static_cast<double>(plan_.stepsPerRevolution);
        window_.loadTorque = loadTorque;
        window_.meanTorque = torqueSum_ / steps;
        window_.rmsCurrent = std::sqrt(currentSquareSum_ / steps);
        window_.turnOffCurrent = turnOffs_ > 0 ? turnOffCurrentSum_ / turnOffs_ : 0.0;
        window_.meanSpeed = (angle - startAngle_) / revolution * 60.0 / (2.0 * kPi);
        return std::move(window_);
    }

private:
    StepPlan plan_;
    DriveWindow window_;
    double startAngle_ = 0.0;
    double torqueSum_ = 0.0;
    double currentSquareSum_ = 0.0;
    double turnOffCurrentSum_ = 0.0;
    int turnOffs_ = 0;
};

}  // namespace

DriveSimulation::DriveSimulation(const MachineParameters& machine, const Magnetisation& magnetisation,
                                 const MachineTables& tables)
    : machine_(machine), magnetisation_(magnetisation), tables_(tables)
{
}

DriveWindow DriveSimulation::run(const OperatingPoint& point, const std::vector<StatorMode>& modes,
                                 const SimulationOptions& options, const std::function<bool()>& proceed) const
{
    if (!(point.speed > 0.0))
        throw std::invalid_argument("the speed must be positive");
    const int samples = options.samplesPerWindow;
    const double nominalSpeed = rpmToRadPerSecond(point.speed);
    const double revolution = 2.0 * kPi / nominalSpeed;
    const double sampleInterval = revolution / samples;
    const StepPlan plan = stepPlan(sampleInterval, samples, options.maxStep);
    const long revolutionSteps = plan.stepsPerRevolution;
    DriveState drive(machine_, tables_, point, modes, nominalSpeed, plan.step);
    // Asked every 4096 steps: a few milliseconds of work at most.
    const auto checkProceed = [&proceed](long s) {
        if (proceed && (s & 4095) == 0 && !proceed())
            throw SimulationStopped();
    };

    // At the nominal speed: the mean torque of the last revolution becomes the load.
    double torqueSum = 0.0;
    const long heldSteps = options.constantSpeedRevolutions * revolutionSteps;
    for (long s = 0; s < heldSteps; ++s) {
        checkProceed(s);
        const DriveState::Instant now = drive.evaluate();
        if (s >= heldSteps - revolutionSteps)
            torqueSum += now.torque;
        drive.advance(now);
    }
    const double loadTorque = torqueSum / revolutionSteps;
    drive.release(loadTorque, options.inertia);

    // Free against the load while the stator settles; the last half sample already counts into
    // the first sample's velocity mean.
    WindowRecorder recorder(plan, samples, sampleInterval, drive.modeCount());
    const long settlingSteps = options.settlingRevolutions * revolutionSteps;
    for (long s = -settlingSteps; s < 0; ++s) {
        checkProceed(s);
        const DriveState::Instant now = drive.evaluate();
        recorder.addVelocities(s, drive);
        drive.advance(now);
    }

    // The recorded revolution.
    recorder.open(drive.storedEnergy(magnetisation_), drive.angle());
    for (long s = 0; s < revolutionSteps; ++s) {
        checkProceed(s);
        const DriveState::Instant now = drive.evaluate();
        recorder.addVelocities(s, drive);
        const double angle = drive.angle();
        recorder.record(s, angle, now, drive.advance(now));
    }
    return recorder.close(drive.storedEnergy(magnetisation_), drive.angle(), loadTorque, revolution);
}

SweepTrace DriveSimulation::sweep(const ControlSettings& control, const std::vector<StatorMode>& modes,
                                  const SweepSettings& settings, const std::function<bool(double)>& proceed) const
{
    if (!(settings.startSpeed > 0.0 && settings.endSpeed > 0.0 && settings.duration > 0.0 && settings.sampleRate > 0.0
          && settings.stepsPerSample > 0))
        throw std::invalid_argument("a sweep needs positive speeds, duration, rate and steps");
    const long samples = std::lround(settings.duration * settings.sampleRate);
    SweepTrace trace;
    trace.sampleInterval = 1.0 / settings.sampleRate;
    trace.step = trace.sampleInterval / settings.stepsPerSample;
    const double start = rpmToRadPerSecond(settings.startSpeed);
    const double rise = (rpmToRadPerSecond(settings.endSpeed) - start) / settings.duration;
    DriveState drive(machine_, tables_, {settings.startSpeed, control}, modes, start, trace.step);
    trace.modeVelocity.assign(modes.size(), std::vector<double>(static_cast<std::size_t>(samples), 0.0));
    trace.speed.resize(static_cast<std::size_t>(samples));
    const double share = 1.0 / settings.stepsPerSample;
    const long reportEvery = std::max(1L, std::lround(0.01 * settings.sampleRate));  // every 10 ms of sound
    for (long n = 0; n < samples; ++n) {
        if (proceed && n % reportEvery == 0 && !proceed(static_cast<double>(n) / static_cast<double>(samples))) {
            for (auto& velocity : trace.modeVelocity)
                velocity.resize(static_cast<std::size_t>(n));
            trace.speed.resize(static_cast<std::size_t>(n));
            break;
        }
        const double sampleTime = static_cast<double>(n) * trace.sampleInterval;
        trace.speed[static_cast<std::size_t>(n)] =
            (start + rise * (sampleTime + 0.5 * trace.sampleInterval)) * 30.0 / kPi;
        for (int k = 0; k < settings.stepsPerSample; ++k) {
            // The speed at the middle of the step, so that the angle follows the ramp exactly.
            drive.imposeSpeed(start + rise * (sampleTime + (k + 0.5) * trace.step));
            drive.advance(drive.evaluate());
            for (std::size_t m = 0; m < modes.size(); ++m)
                trace.modeVelocity[m][static_cast<std::size_t>(n)] += drive.surfaceVelocity(m) * share;
        }
    }
    return trace;
}

}  // namespace tessary::sim
