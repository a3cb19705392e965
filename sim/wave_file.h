// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 16-bit PCM mono WAV files.
#pragma once

#include "sim/wave_calibration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessary::sim {

inline constexpr int kAudioSampleRate = 44100;

// Scales pressure to samples (fullScale pascals give 32767) and rounds to the nearest.
// Throws std::range_error when a sample would not fit: the gain is fixed, so clipping would mean
// that a demo got louder than the gain was chosen for.
std::vector<int16_t> toPcm(const std::vector<double>& pressure, double fullScale);

// The bytes of a canonical RIFF/WAVE file: 44-byte header, then the samples, little-endian.
std::string waveFileBytes(const std::vector<int16_t>& samples, int sampleRate = kAudioSampleRate);
// The same, stating the calibration of its samples after them (sim/wave_calibration.h): what every
// sound this program and the generator compute is written as, so that it reads back in pascal.
std::string waveFileBytes(const std::vector<int16_t>& samples, const WaveCalibration& calibration,
                          int sampleRate = kAudioSampleRate);

}  // namespace tessary::sim
