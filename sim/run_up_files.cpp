// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/run_up_files.h"

#include "data/safe_write.h"
#include "sim/demo_files.h"
#include "sim/number_text.h"
#include "sim/units.h"
#include "sim/wave_file.h"

#include <algorithm>
#include <cmath>

namespace tessary::sim {

// Turns a finished run-up into a sound and a text matrix and writes the two as a pair. The sound
// starts from a copy of the pressure, which is faded first and measured for its peak afterwards,
// so that the gain fits the samples that are really written. The matrix takes one row from each
// short-time window. Both are complete in memory before the write begins.
RunUpSound runUpSound(const RunUpResult& runUp)
{
    std::vector<double> pressure = runUp.pressure;
    // At 44.1 kHz the fade is 882 samples. The cap at half the length keeps the two fades from
    // overlapping in a short sound; with fewer than two samples it is 0, and the loop that divides
    // by it does not run.
    const std::size_t fade = std::min(pressure.size() / 2, static_cast<std::size_t>(kRunUpFade * runUp.sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fade));
        pressure[i] *= gain;
        pressure[pressure.size() - 1 - i] *= gain;
    }
    double peak = 0.0;
    for (double p : pressure)
        peak = std::max(peak, std::abs(p));
    RunUpSound sound;
    sound.fullScale = std::max(kSoundFullScale, peak / 0.9);
    sound.samples = toPcm(pressure, sound.fullScale);
    return sound;
}

std::string runUpSoundFile(const RunUpResult& runUp)
{
    const RunUpSound sound = runUpSound(runUp);
    return waveFileBytes(sound.samples,
                         WaveCalibration{.fullScale = sound.fullScale, .level = std::nullopt, .levelA = std::nullopt},
                         static_cast<int>(std::lround(runUp.sampleRate)));
}

std::string campbellFileText(const RunUpResult& runUp)
{
    const std::size_t windows = runUp.spectrumA.size();
    // The first window sets the column count for the header, so every row must hold as many
    // levels. Without windows the text is just "1 0 1 3" and its line end.
    const std::size_t bins = windows > 0 ? runUp.spectrumA.front().size() : 0;
    std::string text = "1 " + std::to_string(windows) + " 1 " + std::to_string(3 + bins) + "\r\n";
    text.reserve(text.size() + windows * (3 + bins) * 25);
    for (std::size_t w = 0; w < windows; ++w) {
        text += exactText(runUp.windowTime[w]);
        text += ' ';
        text += exactText(runUp.windowSpeed[w]);
        text += ' ';
        text += exactText(runUp.windowLevelA[w]);
        for (double level : runUp.spectrumA[w]) {
            text += ' ';
            text += exactText(level);
        }
        text += "\r\n";
    }
    return text;
}

void writeRunUpFiles(const std::filesystem::path& folder, const RunUpResult& runUp)
{
    // One set, as a demo's files are: a failed write leaves the sound and the matrix of the same
    // run-up, the old one or the new one.
    const std::string sound = runUpSoundFile(runUp);
    const std::string matrix = campbellFileText(runUp);
    const FileToWrite files[] = {{folder / runUpSoundFileName, sound}, {folder / runUpMatrixFileName, matrix}};
    writeFilesSafely(files);
}

}  // namespace tessary::sim
