// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Small WAV images built in the tests, byte by byte.
#pragma once

#include "platform/sound/decoded_sound.h"
#include "platform/sound/wav_decoder.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessary::sound::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes& bytes, unsigned value)
{
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void putU32(Bytes& bytes, std::uint32_t value)
{
    putU16(bytes, value & 0xFFFF);
    putU16(bytes, value >> 16);
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A chunk with its header; the declared size may be given to make it lie.
inline Bytes chunk(const char* id, const Bytes& body, std::optional<std::uint32_t> declaredSize = std::nullopt)
{
    Bytes bytes(id, id + 4);
    putU32(bytes, declaredSize.value_or(static_cast<std::uint32_t>(body.size())));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        bytes.push_back(0);
    return bytes;
}

inline Bytes riff(std::initializer_list<Bytes> chunks)
{
    const Bytes body = concat(chunks);
    Bytes bytes = {'R', 'I', 'F', 'F'};
    putU32(bytes, static_cast<std::uint32_t>(body.size() + 4));
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E'});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The body of a "fmt " chunk; an extension brings cbSize with it.
inline Bytes formatBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned blockAlign, unsigned bits,
                        std::optional<Bytes> extension = std::nullopt)
{
    Bytes bytes;
    putU16(bytes, tag);
    putU16(bytes, channels);
    putU32(bytes, rate);
    putU32(bytes, rate * blockAlign);
    putU16(bytes, blockAlign);
    putU16(bytes, bits);
    if (extension) {
        putU16(bytes, static_cast<unsigned>(extension->size()));
        bytes.insert(bytes.end(), extension->begin(), extension->end());
    }
    return bytes;
}

// The 22 extension bytes of the extensible header, for a sub-format with the given tag.
inline Bytes extensible(unsigned validBits, unsigned subTag, bool validGuid = true)
{
    Bytes bytes;
    putU16(bytes, validBits);
    putU32(bytes, 0);  // channel mask
    putU16(bytes, subTag);
    const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    bytes.insert(bytes.end(), tail, tail + 14);
    if (!validGuid)
        bytes.back() ^= 0xFF;
    return bytes;
}

// MS ADPCM extension: frames per block and the standard seven coefficient pairs (or `count`).
inline Bytes msAdpcmExtension(unsigned framesPerBlock, unsigned count = 7, unsigned declaredCount = 7)
{
    static const int pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    Bytes bytes;
    putU16(bytes, framesPerBlock);
    putU16(bytes, declaredCount);
    for (unsigned i = 0; i < count; ++i) {
        putU16(bytes, static_cast<unsigned>(pairs[i % 7][0]) & 0xFFFF);
        putU16(bytes, static_cast<unsigned>(pairs[i % 7][1]) & 0xFFFF);
    }
    return bytes;
}

inline Bytes int16Samples(std::initializer_list<int> samples)
{
    Bytes bytes;
    for (int sample : samples)
        putU16(bytes, static_cast<unsigned>(sample) & 0xFFFF);
    return bytes;
}

// A plain 16-bit PCM image.
inline Bytes pcm16Wav(const Bytes& samples, unsigned channels = 1, std::uint32_t rate = 44100)
{
    return riff({chunk("fmt ", formatBody(1, channels, rate, 2 * channels, 16)), chunk("data", samples)});
}

// Decodes from a heap block of exactly the image's size, so that AddressSanitizer sees any read
// past its end.
inline std::optional<DecodedSound> decodeExact(const Bytes& image)
{
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[image.size()]);
    if (!image.empty())
        std::memcpy(block.get(), image.data(), image.size());
    return decodeWav({block.get(), image.size()});
}

}  // namespace tessary::sound::fixtures
