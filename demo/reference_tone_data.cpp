// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_tone_data.h"

#include "data/byte_source.h"
#include "data/errors.h"
#include "data/matrix.h"
#include "platform/sound/sound_file.h"
#include "platform/sound/wav_decoder.h"
#include "sim/a_weighting.h"
#include "sim/demo_files.h"
#include "sim/units.h"
#include "sim/wave_calibration.h"

#include <cmath>
#include <optional>

namespace tessary {

namespace {

std::shared_ptr<const TMatrix> toneDataSet(double level)
{
    // Fifty periods in 8192 samples: lines 8.8 Hz apart, the tone's exactly on one of them.
    constexpr int kSamples = 8192;
    constexpr int kPeriods = 50;
    const double interval = kPeriods / sim::kReferenceToneFrequency / kSamples;
    const double amplitude = std::sqrt(2.0) * sim::kReferencePressure * std::pow(10.0, level / 20.0);
    auto dataSet = std::make_shared<TMatrix>(2, kSamples);
    for (int n = 0; n < kSamples; ++n) {
        dataSet->SetElement(1, n + 1, n * interval);
        dataSet->SetElement(2, n + 1, amplitude * std::sin(2.0 * sim::kPi * kPeriods * n / kSamples));
    }
    return dataSet;
}

// The RMS level (dB re 20 uPa) of a sound's samples at `fullScale` Pa; nothing for silence.
std::optional<double> levelOf(const sound::DecodedSound& decoded, double fullScale)
{
    double sum = 0.0;
    for (const float sample : decoded.samples)
        sum += double(sample) * sample;
    if (decoded.samples.empty() || !(sum > 0.0))
        return std::nullopt;
    const double rms = std::sqrt(sum / double(decoded.samples.size())) * fullScale;
    return 20.0 * std::log10(rms / sim::kReferencePressure);
}

}  // namespace

ReferenceToneData referenceToneData(std::span<const std::byte> wavImage)
{
    const std::optional<sim::WaveCalibration> calibration = sim::calibrationOf(wavImage);
    std::optional<double> level = calibration ? calibration->level : std::nullopt;
    if (!level) {
        const auto decoded =
            sound::decodeWav({reinterpret_cast<const std::uint8_t*>(wavImage.data()), wavImage.size()});
        if (decoded)
            level = levelOf(*decoded, calibration ? calibration->fullScale : sim::kSoundFullScale);
    }
    const bool calibrated = calibration && level;
    const double shown = level.value_or(sim::kReferenceToneLevel);
    return {toneDataSet(shown), shown, calibrated};
}

ReferenceToneData referenceToneDataOfFile(const std::string& fileName)
{
    std::optional<WholeFile> image;
    try {
        FileByteSource file(fileName);
        if (file.isOpen())
            image = sound::readSoundFile(file);
    } catch (const Error&) {
        // A tone that cannot be read states nothing: the figures are marked relative.
    }
    return referenceToneData(image ? image->view() : std::span<const std::byte>());
}

}  // namespace tessary
