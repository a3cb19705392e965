// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_chunks.h"

#include "little_endian.h"

#include <cstring>

namespace tessary::sound {

namespace {

constexpr std::size_t kChunkHeaderSize = 8;

bool hasId(const std::uint8_t* bytes, const char (&id)[5])
{
    return std::memcmp(bytes, id, 4) == 0;
}

}  // namespace

std::optional<WavChunks> findWavChunks(std::span<const std::uint8_t> image)
{
    if (image.size() < 12 || !hasId(image.data(), "RIFF") || !hasId(image.data() + 8, "WAVE"))
        return std::nullopt;

    // The RIFF size is ignored: writers get it wrong often enough, and the image length is the
    // bound that matters for safety.
    WavChunks chunks;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t offset = 12;
    while (image.size() - offset >= kChunkHeaderSize) {
        const std::uint8_t* header = image.data() + offset;
        const std::size_t bodyOffset = offset + kChunkHeaderSize;
        const std::size_t bodySize = readU32(header + 4);
        const std::size_t available = image.size() - bodyOffset;
        const bool complete = bodySize <= available;
        const auto body = image.subspan(bodyOffset, complete ? bodySize : available);

        if (hasId(header, "fmt ") && !haveFormat) {
            if (!complete)
                return std::nullopt;
            chunks.format = body;
            haveFormat = true;
        } else if (hasId(header, "data") && !haveData) {
            chunks.data = body;
            haveData = true;
        } else if (hasId(header, "fact") && !chunks.factFrames && body.size() >= 4) {
            chunks.factFrames = readU32(body.data());
        }
        if (!complete)
            break;
        // Chunk bodies are padded to an even length; a missing pad byte at the very end is fine.
        offset = bodyOffset + bodySize + (bodySize & 1);
        if (offset > image.size())
            break;
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return chunks;
}

}  // namespace tessary::sound
