// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_files.h"

#include "data/safe_write.h"
#include "demo/catalogue.h"
#include "sim/a_weighting.h"
#include "sim/matrix_file.h"
#include "sim/report_file.h"
#include "sim/wave_calibration.h"
#include "sim/wave_file.h"

#include <algorithm>
#include <cmath>

namespace tessary::sim {

// The program reads what the catalogue names, so the names come from there.
std::string matrixFileName(int demo)
{
    return std::string(demoEntry(demo).dataFile);
}
std::string reportFileName(int demo)
{
    return std::string(demoEntry(demo).reportFile);
}
std::string soundFileName(int demo)
{
    return std::string(demoEntry(demo).soundFile);
}

std::size_t quietRisingCrossing(const std::vector<int16_t>& loop)
{
    // Among the rising zero crossings whose first sample is within 1 % of full scale (or, should
    // there be none, those with the smallest first sample), the one with the least sound in the
    // millisecond before and after it; the first of equals, so that the choice is reproducible.
    constexpr int kQuietStart = 327;
    const std::size_t n = loop.size();
    const std::size_t reach = static_cast<std::size_t>(kAudioSampleRate / 1000);
    auto rising = [&](std::size_t i) { return loop[(i + n - 1) % n] < 0 && loop[i] >= 0; };
    int smallestStart = 32767;
    for (std::size_t i = 0; i < n; ++i)
        if (rising(i))
            smallestStart = std::min(smallestStart, static_cast<int>(loop[i]));
    const int startLimit = std::max(smallestStart, kQuietStart);
    std::size_t best = 0;
    double bestLoudness = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rising(i) || loop[i] > startLimit)
            continue;
        double loudness = 0.0;
        for (std::size_t d = 0; d <= 2 * reach; ++d) {
            const double sample = loop[(i + n - reach + d) % n];
            loudness += sample * sample;
        }
        if (bestLoudness < 0.0 || loudness < bestLoudness) {
            best = i;
            bestLoudness = loudness;
        }
    }
    return best;
}

std::vector<int16_t> demoSound(const DemoResult& result)
{
    const double window = result.drive.sampleInterval * static_cast<double>(result.drive.current.size());
    const int perWindow = static_cast<int>(std::lround(window * kAudioSampleRate));
    const long repeats = std::lround(kSoundDuration / window);
    std::vector<int16_t> once = toPcm(resampleWindow(result.sound.spectrum, perWindow), kSoundFullScale);
    // The loop is periodic, so it may start anywhere: at a quiet rising zero crossing, where
    // starting the sound makes no click.
    std::rotate(once.begin(), once.begin() + static_cast<long>(quietRisingCrossing(once)), once.end());
    std::vector<int16_t> samples;
    samples.reserve(once.size() * static_cast<std::size_t>(repeats));
    for (long r = 0; r < repeats; ++r)
        samples.insert(samples.end(), once.begin(), once.end());
    return samples;
}

std::vector<int16_t> referenceTone()
{
    const long count = std::lround(kSoundDuration * kAudioSampleRate);
    const double amplitude = std::sqrt(2.0) * 20e-6 * std::pow(10.0, kReferenceToneLevel / 20.0);
    std::vector<double> pressure(static_cast<std::size_t>(count));
    for (long m = 0; m < count; ++m)
        pressure[m] = amplitude * std::sin(2.0 * kPi * kReferenceToneFrequency * m / kAudioSampleRate);
    return toPcm(pressure, kSoundFullScale);
}

WaveCalibration demoCalibration(const DemoResult& result)
{
    return {.fullScale = kSoundFullScale, .level = std::nullopt, .levelA = result.sound.levelA};
}

DemoFileContents demoFileContents(const DemoResult& result, const MachineParameters& machine)
{
    return {matrixFileText(result.drive.sampleInterval, result.sound.pressure, result.drive.current,
                           result.drive.normalForce),
            reportText(result, machine), waveFileBytes(demoSound(result), demoCalibration(result))};
}

void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes)
{
    writeFileSafely(path, bytes);
}

void writeDemoFiles(const std::filesystem::path& folder, const DemoResult& result, const MachineParameters& machine)
{
    const int demo = result.definition->number;
    const DemoFileContents contents = demoFileContents(result, machine);
    const FileToWrite files[] = {{folder / matrixFileName(demo), contents.matrix},
                                 {folder / reportFileName(demo), contents.report},
                                 {folder / soundFileName(demo), contents.sound}};
    writeFilesSafely(files);
}

std::string referenceToneFile()
{
    const WaveCalibration calibration{.fullScale = kSoundFullScale,
                                      .level = kReferenceToneLevel,
                                      .levelA = kReferenceToneLevel + aWeighting(kReferenceToneFrequency)};
    return waveFileBytes(referenceTone(), calibration);
}

void writeReferenceTone(const std::filesystem::path& folder)
{
    writeFileReplacing(folder / referenceToneFileName, referenceToneFile());
}

}  // namespace tessary::sim
