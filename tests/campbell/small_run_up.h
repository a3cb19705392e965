// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A run-up small enough to reason about pixel by pixel: three windows at 1500, 3000 and 4500 rpm,
// eleven bins 1 kHz apart, one stator mode at 2500 Hz.
#pragma once

#include "demo/run_up_controller.h"
#include "sim/run_up.h"
#include "sim/units.h"

#include <cmath>

namespace tessary::testing {

inline constexpr double kQuiet = 0.0, kLoud = 60.0, kMiddle = 30.0;  // dB(A): loud is the map's top

inline sim::RunUpResult smallRunUp()
{
    sim::RunUpResult runUp;
    runUp.sampleRate = 1000.0;
    runUp.pressure.resize(2000);  // 2 s
    for (std::size_t i = 0; i < runUp.pressure.size(); ++i)
        runUp.pressure[i] = 0.1 * std::sin(2.0 * sim::kPi * 50.0 * static_cast<double>(i) / runUp.sampleRate);
    // Swept from standstill to 6000 rpm in the sound's 2 s.
    runUp.sweep.startSpeed = 0.0;
    runUp.sweep.endSpeed = 6000.0;
    runUp.sweep.duration = 2.0;
    runUp.sweep.sampleRate = runUp.sampleRate;
    runUp.windowTime = {0.5, 1.0, 1.5};
    runUp.windowSpeed = {1500.0, 3000.0, 4500.0};
    runUp.windowLevelA = {40.0, 55.0, 45.0};
    runUp.binWidth = 1000.0;
    runUp.spectrumA.assign(3, std::vector<double>(11, kQuiet));
    runUp.spectrumA[1][6] = kLoud;
    runUp.spectrumA[2][8] = kMiddle;
    sim::StatorMode mode;
    mode.order = 2;
    mode.mass = 1.0;
    mode.stiffness = std::pow(2.0 * sim::kPi * 2500.0, 2.0);
    runUp.modes = {mode};
    return runUp;
}

// The small run-up as the run-up command hands it over, with its sound.
inline std::shared_ptr<const RunUpRecording> smallRecording()
{
    return recordRunUp(smallRunUp());
}

}  // namespace tessary::testing
