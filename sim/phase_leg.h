// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One leg of the asymmetric half-bridge with its control: which of +U, 0 and -U the phase gets.
// Both switches on gives +U; one on lets the current freewheel through a diode at zero volts;
// both off sends it back to the DC link through both diodes at -U until the flux is gone.
#pragma once

#include "sim/control_settings.h"

namespace tessary::sim {

class PhaseLeg {
public:
    PhaseLeg(const ControlSettings& control, double dcLinkVoltage);

    // The voltage over the next step of the given length, which starts at the given time with the
    // phase at this rotor angle carrying this current.
    double voltage(double angle, double current, double time, double step);
    // The flux has reached zero: the diodes block and the phase rests until its next turn-on.
    void fluxExhausted();

    enum class State { Idle, Conducting, ZeroVoltageLoop, Demagnetising };
    State state() const { return state_; }

private:
    bool inConductionInterval(double angle) const;
    double conductingVoltage(double current, double time);

    ControlSettings control_;
    double dcLinkVoltage_;
    State state_ = State::Idle;
    bool wasInInterval_ = false;
    bool chopperOn_ = true;
    double zeroVoltageElapsed_ = 0.0;
};

}  // namespace tessary::sim
