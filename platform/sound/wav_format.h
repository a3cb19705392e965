// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "fmt " chunk of a WAV image: which encoding, how many channels, how the data is laid out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

enum class WavEncoding { Pcm, Float, Double, ALaw, MuLaw, ImaAdpcm, MsAdpcm, Gsm610 };

struct WavFormat {
    WavEncoding encoding = WavEncoding::Pcm;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    // Bytes of one frame (PCM, float, A-law, mu-law) or of one compressed block (ADPCM, GSM).
    std::size_t blockAlign = 0;
    // PCM: bytes that hold one sample (1 to 4); the sample sits in the high bits.
    int bytesPerSample = 0;
    // Frames one block decodes to: 1 for the uncompressed encodings.
    std::size_t framesPerBlock = 1;
    // MS ADPCM: how many predictor coefficient pairs a block header may choose from.
    std::size_t msCoefficientCount = 0;
};

// Sounds outside these bounds are refused rather than played: too few channels or too odd a rate
// to make sense of, or a rate that would blow up the converted sound.
inline constexpr int kMaxChannels = 2;
inline constexpr std::uint32_t kMinSampleRate = 1000;
inline constexpr std::uint32_t kMaxSampleRate = 768000;

// Reads and checks a format chunk, plain or in the extensible form. Nothing for an encoding this
// service does not play or a layout that contradicts itself.
std::optional<WavFormat> parseWavFormat(std::span<const std::uint8_t> chunk);

}  // namespace tessary::sound
