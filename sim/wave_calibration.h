// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration a WAV file states: the pressure its full scale stands for, and the level of its
// sound. It is written as the file's comment (the ICMT entry of a LIST/INFO chunk after the
// samples), which every WAV reader skips or shows as text, in a form read back here:
//
//   Calibration: full scale 0.25 Pa; 62.0 dB SPL; 57.9 dB(A)
//
// The two levels are optional; the numbers use a point, whatever the locale.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessary::sim {

struct WaveCalibration {
    double fullScale = 0.0;        // Pa: the pressure of a sample at full scale
    std::optional<double> level;   // dB re 20 uPa, RMS over the whole sound
    std::optional<double> levelA;  // dB(A), the same A-weighted
    bool operator==(const WaveCalibration&) const = default;
};

// The comment's text, as above, with one decimal for the levels.
std::string calibrationText(const WaveCalibration& calibration);
// Reads that text; nothing unless it starts with "Calibration: full scale" and states a positive
// full scale of at most 1e6 Pa. A level outside -100 to 250 dB reads as a statement this program
// does not know: it and what follows it are left out.
std::optional<WaveCalibration> parseCalibrationText(std::string_view text);

// A RIFF/WAVE image with a LIST/INFO chunk holding the calibration appended and the RIFF size
// grown to match. The chunks already there are left as they are.
std::string withCalibration(std::string waveFile, const WaveCalibration& calibration);
// The calibration a RIFF/WAVE image states in a LIST/INFO chunk's ICMT entry; nothing when it
// states none, or is no RIFF/WAVE image. A chunk whose size runs past the image ends the search.
std::optional<WaveCalibration> calibrationOf(std::span<const std::byte> waveFile);

}  // namespace tessary::sim
