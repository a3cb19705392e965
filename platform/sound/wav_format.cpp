// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_format.h"

#include "little_endian.h"

#include <algorithm>
#include <cstring>

namespace tessary::sound {

namespace {

constexpr std::uint16_t kTagPcm = 0x0001;
constexpr std::uint16_t kTagMsAdpcm = 0x0002;
constexpr std::uint16_t kTagFloat = 0x0003;
constexpr std::uint16_t kTagALaw = 0x0006;
constexpr std::uint16_t kTagMuLaw = 0x0007;
constexpr std::uint16_t kTagImaAdpcm = 0x0011;
constexpr std::uint16_t kTagGsm610 = 0x0031;
constexpr std::uint16_t kTagExtensible = 0xFFFE;

constexpr std::size_t kBaseSize = 16;  // tag .. bits per sample

// The sub-format GUID of the extensible header is the format tag followed by these 14 bytes.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The bytes after cbSize, bounded by both cbSize and the chunk.
std::span<const std::uint8_t> extension(std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < kBaseSize + 2)
        return {};
    const std::size_t declared = readU16(chunk.data() + kBaseSize);
    return chunk.subspan(kBaseSize + 2, std::min(declared, chunk.size() - kBaseSize - 2));
}

// Frames per block as the header declares them, when it does so sensibly; otherwise all the
// block can hold. A smaller declared count is honoured: some encoders leave the tail unused.
std::size_t declaredFramesPerBlock(std::span<const std::uint8_t> ext, std::size_t capacity)
{
    if (ext.size() < 2)
        return capacity;
    const std::size_t declared = readU16(ext.data());
    return declared > 0 && declared < capacity ? declared : capacity;
}

bool checkPcm(WavFormat& format, int bitsPerSample)
{
    if (bitsPerSample < 1 || bitsPerSample > 32)
        return false;
    format.bytesPerSample = (bitsPerSample + 7) / 8;
    return format.blockAlign == static_cast<std::size_t>(format.channels * format.bytesPerSample);
}

bool checkUncompressed(WavFormat& format, std::uint16_t tag, int bitsPerSample)
{
    switch (tag) {
    case kTagPcm: format.encoding = WavEncoding::Pcm; return checkPcm(format, bitsPerSample);
    case kTagFloat:
        format.encoding = bitsPerSample == 64 ? WavEncoding::Double : WavEncoding::Float;
        return (bitsPerSample == 32 || bitsPerSample == 64)
               && format.blockAlign == static_cast<std::size_t>(bitsPerSample / 8 * format.channels);
    case kTagALaw:
    case kTagMuLaw:
        format.encoding = tag == kTagALaw ? WavEncoding::ALaw : WavEncoding::MuLaw;
        return bitsPerSample == 8 && format.blockAlign == static_cast<std::size_t>(format.channels);
    default: return false;
    }
}

// IMA ADPCM block: per channel a 4-byte header (first sample, step index), then groups of
// 4 bytes (8 samples) per channel in turn.
bool checkImaAdpcm(WavFormat& format, int bitsPerSample, std::span<const std::uint8_t> ext)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    const std::size_t header = 4 * channels;
    if (bitsPerSample != 4 || format.blockAlign <= header || (format.blockAlign - header) % header != 0)
        return false;
    format.encoding = WavEncoding::ImaAdpcm;
    format.framesPerBlock = declaredFramesPerBlock(ext, 1 + (format.blockAlign - header) * 2 / channels);
    return true;
}

// MS ADPCM block: per channel a 7-byte header (predictor, delta, two samples), then one nibble
// per sample, channels interleaved. The coefficient table lives in the format extension.
bool checkMsAdpcm(WavFormat& format, int bitsPerSample, std::span<const std::uint8_t> ext)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    const std::size_t header = 7 * channels;
    if (bitsPerSample != 4 || format.blockAlign < header || ext.size() < 4)
        return false;
    const std::size_t coefficientCount = readU16(ext.data() + 2);
    if (coefficientCount == 0 || ext.size() < 4 + 4 * coefficientCount)
        return false;
    format.encoding = WavEncoding::MsAdpcm;
    format.msCoefficientCount = coefficientCount;
    format.framesPerBlock = declaredFramesPerBlock(ext, 2 + (format.blockAlign - header) * 2 / channels);
    return true;
}

// GSM 6.10 in WAV: mono, 65-byte blocks of two 160-sample frames.
bool checkGsm610(WavFormat& format)
{
    if (format.channels != 1 || format.blockAlign != 65)
        return false;
    format.encoding = WavEncoding::Gsm610;
    format.framesPerBlock = 320;
    return true;
}

}  // namespace

std::optional<WavFormat> parseWavFormat(std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < kBaseSize)
        return std::nullopt;
    const std::uint8_t* bytes = chunk.data();
    std::uint16_t tag = readU16(bytes);
    WavFormat format;
    format.channels = readU16(bytes + 2);
    format.sampleRate = readU32(bytes + 4);
    format.blockAlign = readU16(bytes + 12);
    const int bitsPerSample = readU16(bytes + 14);
    if (format.channels < 1 || format.channels > kMaxChannels || format.sampleRate < kMinSampleRate
        || format.sampleRate > kMaxSampleRate || format.blockAlign == 0)
        return std::nullopt;

    const auto ext = extension(chunk);
    bool valid = false;
    switch (tag) {
    case kTagImaAdpcm: valid = checkImaAdpcm(format, bitsPerSample, ext); break;
    case kTagMsAdpcm: valid = checkMsAdpcm(format, bitsPerSample, ext); break;
    case kTagGsm610: valid = checkGsm610(format); break;
    case kTagExtensible:
        // Extension: valid bits (2 bytes), channel mask (4), sub-format GUID (16). The bits per
        // sample give the container; the valid bits sit at its top, so decoding by the container
        // gives the right scale whatever the valid-bit count says.
        if (ext.size() < 22 || std::memcmp(ext.data() + 8, kGuidTail, sizeof kGuidTail) != 0)
            return std::nullopt;
        tag = readU16(ext.data() + 6);
        valid = checkUncompressed(format, tag, bitsPerSample);
        break;
    default: valid = checkUncompressed(format, tag, bitsPerSample); break;
    }
    if (!valid)
        return std::nullopt;
    return format;
}

}  // namespace tessary::sound
