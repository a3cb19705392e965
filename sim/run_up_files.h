// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a run-up: its sound and its Campbell matrix.
#pragma once

#include "sim/run_up.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessary::sim {

inline const std::string runUpSoundFileName = "runup.wav";
inline const std::string runUpMatrixFileName = "runup.mat";
inline constexpr double kRunUpFade = 0.020;  // s, raised-cosine fade in and out

struct RunUpSound {
    std::vector<int16_t> samples;
    double fullScale = 0.0;  // Pa that give 32767
};

// The demos' gain where the run-up fits it; otherwise the gain that puts its peak at 90 % of full
// scale (a resonance crossed at speed can ring harder than any steady demo). Faded in and out.
RunUpSound runUpSound(const RunUpResult& runUp);
// That sound as a 16-bit WAV at the run-up's sampling rate, stating its full scale
// (sim/wave_calibration.h).
std::string runUpSoundFile(const RunUpResult& runUp);

// The header "1 <windows> 1 <3 + bins>", then per window one line: its middle (s), the speed
// (rpm), the A-weighted level (dB(A)), and the A-weighted level of each bin from 0 Hz up (dB(A),
// binWidth apart). CR LF line ends, numbers as in the demo data files.
std::string campbellFileText(const RunUpResult& runUp);

// The sound and the matrix as one set: both are replaced or neither. Throws tessary::WriteError.
void writeRunUpFiles(const std::filesystem::path& folder, const RunUpResult& runUp);

}  // namespace tessary::sim
