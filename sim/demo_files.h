// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the demo folder: their names, their contents and how they are written.
#pragma once

#include "sim/demo_model.h"
#include "sim/wave_calibration.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessary::sim {

// One gain for every sound file, so that the demos keep their loudness relative to each other:
// this pressure is full scale. The loudest demo peaks at about half of it.
inline constexpr double kSoundFullScale = 0.25;           // Pa
inline constexpr double kSoundDuration = 3.0;             // s, each sound file
inline constexpr double kReferenceToneFrequency = 440.0;  // Hz
inline constexpr double kReferenceToneLevel =
    62.0;  // dB re 20 uPa, RMS (57.9 dB(A): the A-weighting is -4.1 dB at 440 Hz)

std::string matrixFileName(int demo);
std::string reportFileName(int demo);
std::string soundFileName(int demo);
inline const std::string referenceToneFileName = "tv440.wav";

// The demo's sound at the listener: its window resampled to 44.1 kHz and repeated to fill the
// sound's duration. The window holds one revolution, which is a whole number of audio samples at
// every catalogue speed, so the sound repeats without a seam. It starts at a quiet rising zero
// crossing of the revolution.
std::vector<int16_t> demoSound(const DemoResult& result);
// Where a periodic sound is best started: a rising zero crossing (a sample at or above zero after
// one below it, wrapping round) whose first sample is within 1 % of full scale, with the least
// sound around it.
std::size_t quietRisingCrossing(const std::vector<int16_t>& loop);
// A sine of a whole number of periods at the reference level, with the demos' gain.
std::vector<int16_t> referenceTone();
// The reference tone's file: a 16-bit WAV of referenceTone() that states its calibration (the
// demos' full scale and the tone's level, sim/wave_calibration.h).
std::string referenceToneFile();

// What a demo's sound file states of its calibration: the demos' full scale, and the A-weighted
// level its report states.
WaveCalibration demoCalibration(const DemoResult& result);

// The data set, the report and the sound (a WAV that states demoCalibration()).
struct DemoFileContents {
    std::string matrix;
    std::string report;
    std::string sound;
};
DemoFileContents demoFileContents(const DemoResult& result, const MachineParameters& machine);

// Writes the bytes whole or not at all (data/safe_write.h), so that an interrupted run never
// leaves a half-written file under a demo's name. Throws tessary::WriteError naming the file and
// the reason when that fails.
void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes);

// The demo's three files as one set: either all are replaced or none.
void writeDemoFiles(const std::filesystem::path& folder, const DemoResult& result, const MachineParameters& machine);
void writeReferenceTone(const std::filesystem::path& folder);

}  // namespace tessary::sim
