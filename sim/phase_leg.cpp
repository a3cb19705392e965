// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/phase_leg.h"

#include "sim/machine_parameters.h"

#include <cmath>

namespace tessary::sim {

PhaseLeg::PhaseLeg(const ControlSettings& control, double dcLinkVoltage)
    : control_(control), dcLinkVoltage_(dcLinkVoltage)
{
}

// Wrapping the angle since turn-on lets the interval straddle the period's end. With a 90 degree
// pitch, turn-on at -5 and turn-off at 30, an angle of 88 wraps to 3, which is below 35 and so
// inside. Turn-on itself is inside, turn-off outside.
bool PhaseLeg::inConductionInterval(double angle) const
{
    constexpr double kPitch = MachineParameters::kRotorPolePitch;
    const double sinceTurnOn = angle - control_.turnOnAngle;
    const double wrapped = sinceTurnOn - kPitch * std::floor(sinceTurnOn / kPitch);
    return wrapped < control_.turnOffAngle - control_.turnOnAngle;
}

double PhaseLeg::conductingVoltage(double current, double time)
{
    switch (control_.mode) {
    case ControlMode::CurrentHysteresis: {
        const double half = 0.5 * control_.currentBand;
        if (current >= control_.currentReference + half)
            chopperOn_ = false;
        else if (current <= control_.currentReference - half)
            chopperOn_ = true;
        if (chopperOn_)
            return dcLinkVoltage_;
        return control_.hardChopping ? -dcLinkVoltage_ : 0.0;
    }
    case ControlMode::VoltagePwm: {
        // One carrier for all legs, starting at time 0.
        const double cycles = time * control_.switchingFrequency;
        if (cycles - std::floor(cycles) < control_.dutyRatio)
            return dcLinkVoltage_;
        return control_.hardChopping ? -dcLinkVoltage_ : 0.0;
    }
    case ControlMode::SinglePulse: return dcLinkVoltage_;
    }
    return 0.0;
}

double PhaseLeg::voltage(double angle, double current, double time, double step)
{
    const bool inInterval = inConductionInterval(angle);
    if (inInterval && !wasInInterval_) {
        state_ = State::Conducting;
        chopperOn_ = true;
    } else if (!inInterval && wasInInterval_ && state_ == State::Conducting) {
        state_ = control_.zeroVoltageTime > 0.0 ? State::ZeroVoltageLoop : State::Demagnetising;
        zeroVoltageElapsed_ = 0.0;
    }
    wasInInterval_ = inInterval;

    switch (state_) {
    case State::Conducting: return conductingVoltage(current, time);
    case State::ZeroVoltageLoop:
        zeroVoltageElapsed_ += step;
        // The step that would run past the loop's end already gets the negative voltage.
        if (zeroVoltageElapsed_ > control_.zeroVoltageTime + 0.5 * step)
            state_ = State::Demagnetising;
        else
            return 0.0;
        [[fallthrough]];
    case State::Demagnetising: return -dcLinkVoltage_;
    case State::Idle: break;
    }
    return 0.0;
}

void PhaseLeg::fluxExhausted()
{
    // A conducting phase stays so, because its flux also starts from zero at turn-on.
    if (state_ != State::Conducting)
        state_ = State::Idle;
}

}  // namespace tessary::sim
