// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A run-up: the drive swept through a range of speeds in one continuous run, the sound at the
// listener at the audio rate, and its A-weighted short-time spectra (a Campbell diagram: frequency
// against speed, with each harmonic of the phase frequency as a ray from the origin and each
// stator mode as a horizontal line).
#pragma once

#include "sim/control_settings.h"
#include "sim/demo_model.h"
#include "sim/drive_simulation.h"

#include <functional>
#include <vector>

namespace tessary::sim {

struct RunUpSettings {
    SweepSettings sweep;                // speeds, duration, audio rate, steps per sample
    int windowSamples = 4096;           // short-time window (Hann), a power of two: 93 ms, 10.8 Hz bins
    int hopSamples = 2048;              // from one window's start to the next
    double highestFrequency = 10000.0;  // Hz, the spectra's top
};

struct RunUpResult {
    std::vector<double> pressure;  // Pa at the listener, at settings.sweep.sampleRate
    double sampleRate = 0.0;       // Hz
    // Per window: its middle (s), the speed there (rpm), the A-weighted level (dB(A)), and per bin
    // from 0 Hz up to the highest frequency, binWidth apart, the A-weighted level (dB(A)).
    std::vector<double> windowTime;
    std::vector<double> windowSpeed;
    std::vector<double> windowLevelA;
    std::vector<std::vector<double>> spectrumA;
    double binWidth = 0.0;  // Hz
    std::vector<StatorMode> modes;
    SweepSettings sweep;   // the sweep it ran: the speed at any moment of its sound
    bool complete = true;  // false when proceed stopped it
};

// The run-up of the given control on the model's stator. proceed as for DriveSimulation::sweep.
RunUpResult computeRunUp(const DemoModel& model, const ControlSettings& control, const RunUpSettings& settings = {},
                         const std::function<bool(double)>& proceed = {});

// The sound of a sweep at the listener: each mode's velocity through its radiator, over the whole
// trace at once (zero-padded, so the radiators' responses do not wrap round).
std::vector<double> sweepPressure(const SweepTrace& trace, const std::vector<CylinderRadiator>& radiators);

// Levels below this are written as this (a bin that holds nothing has no decibel value).
inline constexpr double kCampbellFloor = -20.0;  // dB(A)

}  // namespace tessary::sim
