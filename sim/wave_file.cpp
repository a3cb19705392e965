// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/wave_file.h"

#include <cmath>
#include <stdexcept>

namespace tessary::sim {

namespace {

// Appends the low size bytes of value, lowest first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00. The size must not exceed 4, or the shift would reach the width of value.
void appendLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::vector<int16_t> toPcm(const std::vector<double>& pressure, double fullScale)
{
    std::vector<int16_t> samples(pressure.size());
    for (std::size_t i = 0; i < pressure.size(); ++i) {
        const double scaled = std::round(pressure[i] / fullScale * 32767.0);
        // Written as a negated comparison so that NaN throws too. It must precede the cast, which
        // is undefined for a double outside the range of int16_t.
        if (!(std::abs(scaled) <= 32767.0))
            throw std::range_error("sound pressure beyond the full scale of the sound files");
        samples[i] = static_cast<int16_t>(scaled);
    }
    return samples;
}

std::string waveFileBytes(const std::vector<int16_t>& samples, int sampleRate)
{
    constexpr int kChannels = 1;
    constexpr int kBytesPerSample = 2;
    // Widened to 64 bits so that the size check below sees the true product.
    const uint64_t dataSize = static_cast<uint64_t>(samples.size()) * kBytesPerSample;
    if (dataSize > 0xFFFFFFFFull - 36)
        throw std::length_error("sound too long for a WAV file");
    std::string bytes;
    bytes.reserve(44 + dataSize);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and length: 2000 samples give 4000 data
    // bytes, 4036 here and a file of 4044.
    appendLittleEndian(bytes, static_cast<uint32_t>(36 + dataSize), 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4);  // format chunk size
    appendLittleEndian(bytes, 1, 2);   // PCM
    appendLittleEndian(bytes, kChannels, 2);
    appendLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, 88200 at 44100 Hz; the next field is the bytes per frame.
    appendLittleEndian(bytes, static_cast<uint32_t>(sampleRate * kChannels * kBytesPerSample), 4);
    appendLittleEndian(bytes, kChannels * kBytesPerSample, 2);
    appendLittleEndian(bytes, 8 * kBytesPerSample, 2);
    bytes += "data";
    appendLittleEndian(bytes, static_cast<uint32_t>(dataSize), 4);
    for (int16_t sample : samples)
        appendLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}

std::string waveFileBytes(const std::vector<int16_t>& samples, const WaveCalibration& calibration, int sampleRate)
{
    return withCalibration(waveFileBytes(samples, sampleRate), calibration);
}

}  // namespace tessary::sim
