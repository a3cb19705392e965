// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// psychoacoustic_table FOLDER: the psychoacoustic figures of a generated demo folder as a
// Markdown table, per demo and for the reference tone. The figures come from each data file's
// revolution of pressure (as the spectrum window computes them); the loudness is also measured on
// the sound file as it is played (its samples times the full scale in Pa), as a cross-check of
// the two paths and of the sound's calibration. The tone's comes from its file alone, at the full
// scale the file states.
#include "data/matrix.h"
#include "sim/demo_files.h"
#include "sim/psychoacoustics/figures.h"
#include "sim/psychoacoustics/loudness.h"
#include "sim/spectrum_analysis.h"
#include "sim/wave_calibration.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace tessary;

// The samples of a 16-bit mono sound file in Pa, at the full scale the file states or else the
// demos'; empty when it is not one. `stated`: whether the file states its calibration.
std::vector<float> soundPressure(const std::filesystem::path& path, double& rate, bool* stated = nullptr)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<sim::WaveCalibration> calibration = sim::calibrationOf(std::as_bytes(std::span(bytes)));
    const double fullScale = calibration ? calibration->fullScale : sim::kSoundFullScale;
    if (stated)
        *stated = calibration.has_value();
    auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return {};
    rate = 0.0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = word(at + 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 16 <= bytes.size())
            rate = word(at + 12);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<float> pressure;
            for (std::size_t s = at + 8; s + 1 < bytes.size() && s + 1 < at + 8 + size; s += 2) {
                const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[s])
                                                              | static_cast<unsigned char>(bytes[s + 1]) << 8);
                pressure.push_back(static_cast<float>(sample / 32767.0 * fullScale));
            }
            return pressure;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

std::string number(double value, int decimals)
{
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void printRow(const std::string& name, const psychoacoustics::Figures& figures, double soundSone)
{
    const auto& tone = figures.tone;
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", name.c_str(), number(figures.loudness.sone, 2).c_str(),
                number(figures.loudness.phon, 1).c_str(), number(figures.sharpness, 2).c_str(),
                tone ? number(tone->frequency, 0).c_str() : "-", tone ? number(tone->prominenceRatio, 1).c_str() : "-",
                tone ? number(tone->toneToNoiseRatio, 1).c_str() : "-", number(soundSone, 2).c_str());
}

double soundLoudness(const std::filesystem::path& path)
{
    double rate = 0.0;
    const std::vector<float> pressure = soundPressure(path, rate);
    return psychoacoustics::loudness(pressure.data(), pressure.size(), rate).sone;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: psychoacoustic_table FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::puts("| sound | N sone | phon | S acum | tone Hz | PR dB | TNR dB | N of the sound file, sone |");
    std::puts("|---|---|---|---|---|---|---|---|");
    for (int n = 1; n <= 11; ++n) {
        TMatrix dataSet(4, 8192);
        if (!dataSet.LoadFromFile((folder / sim::matrixFileName(n)).string())) {
            std::fprintf(stderr, "%s: not a data file\n", sim::matrixFileName(n).c_str());
            return 1;
        }
        const sim::PressureSpectrum spectrum =
            sim::PressureSpectrum::ofDataSet(dataSet.data(), dataSet.RowCount(), dataSet.ColCount());
        printRow("demo " + std::to_string(n), psychoacoustics::figuresOf(psychoacoustics::powerLinesOf(spectrum)),
                 soundLoudness(folder / sim::soundFileName(n)));
    }
    double rate = 0.0;
    bool stated = false;
    const std::vector<float> tone = soundPressure(folder / sim::referenceToneFileName, rate, &stated);
    printRow(stated ? "tone 440 Hz" : "tone 440 Hz (relative: its file states no calibration)",
             psychoacoustics::figuresOf(psychoacoustics::powerSpectrum(tone.data(), tone.size(), rate)),
             psychoacoustics::loudness(tone.data(), tone.size(), rate).sone);
    return 0;
}
