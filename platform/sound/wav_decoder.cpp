// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_decoder.h"

#include "sndfile_decoding.h"
#include "wav_chunks.h"
#include "wav_format.h"

#include <algorithm>

namespace tessary::sound {

namespace {

bool isAdpcm(const WavFormat& format)
{
    return format.encoding == WavEncoding::ImaAdpcm || format.encoding == WavEncoding::MsAdpcm;
}

// Frames that a block of `size` bytes can hold; a short last ADPCM block holds fewer than a full
// one. IMA: a 4-byte header per channel (one sample), then groups of 4 bytes (8 samples) per
// channel. MS: a 7-byte header per channel (two samples), then one nibble per sample.
std::size_t blockCapacity(const WavFormat& format, std::size_t size)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    std::size_t capacity = 0;
    if (format.encoding == WavEncoding::ImaAdpcm) {
        const std::size_t header = 4 * channels;
        capacity = size < header ? 0 : 1 + (size - header) / header * 8;
    } else if (format.encoding == WavEncoding::MsAdpcm) {
        const std::size_t header = 7 * channels;
        capacity = size < header ? 0 : 2 + (size - header) * 2 / channels;
    }
    return std::min(capacity, format.framesPerBlock);
}

// Frames the data chunk holds. For ADPCM the last block may be short, and the "fact" count
// trims the padding an encoder adds to fill the last block: without it a loop would carry a
// stretch of silence at its end. GSM plays its whole blocks.
std::size_t frameCount(const WavFormat& format, std::size_t dataSize, std::optional<std::uint32_t> factFrames)
{
    if (format.framesPerBlock == 1)
        return dataSize / format.blockAlign;
    std::size_t frames = dataSize / format.blockAlign * format.framesPerBlock;
    if (const std::size_t rest = dataSize % format.blockAlign; rest > 0)
        frames += blockCapacity(format, rest);
    if (isAdpcm(format) && factFrames && *factFrames < frames)
        frames = *factFrames;
    return frames;
}

// A block header that points outside its tables (an IMA step index beyond 88, an MS predictor
// beyond the file's coefficient list) marks a damaged file: it is refused rather than played as
// whatever a decoder makes of it.
bool adpcmBlockHeadersValid(const WavFormat& format, std::span<const std::uint8_t> data)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    for (std::size_t offset = 0; offset < data.size(); offset += format.blockAlign) {
        const auto block = data.subspan(offset, std::min(format.blockAlign, data.size() - offset));
        for (std::size_t channel = 0; channel < channels; ++channel) {
            if (format.encoding == WavEncoding::ImaAdpcm && block.size() > 4 * channel + 2
                && block[4 * channel + 2] > 88)
                return false;
            if (format.encoding == WavEncoding::MsAdpcm && block.size() > channel
                && block[channel] >= format.msCoefficientCount)
                return false;
        }
    }
    return true;
}

}  // namespace

// Our own reading of the headers decides what is played and how much of it, within the limits;
// libsndfile decodes the samples.
std::optional<DecodedSound> decodeWav(std::span<const std::uint8_t> image)
{
    if (image.size() > kMaxSoundFileBytes)
        return std::nullopt;
    const auto chunks = findWavChunks(image);
    if (!chunks)
        return std::nullopt;
    const auto format = parseWavFormat(chunks->format);
    if (!format)
        return std::nullopt;
    const std::size_t frames = frameCount(*format, chunks->data.size(), chunks->factFrames);
    if (frames > std::size_t{kMaxSoundSeconds} * format->sampleRate)
        return std::nullopt;
    if (isAdpcm(*format) && !adpcmBlockHeadersValid(*format, chunks->data))
        return std::nullopt;

    auto samples = decodeWithSndfile(image, {format->channels, format->sampleRate, frames});
    if (!samples)
        return std::nullopt;
    DecodedSound sound;
    sound.sampleRate = format->sampleRate;
    sound.channels = format->channels;
    sound.samples = std::move(*samples);
    return sound;
}

bool withinSoundLimits(std::span<const std::uint8_t> head, std::uint64_t fileSize)
{
    if (fileSize > kMaxSoundFileBytes)
        return false;
    const auto chunks = findWavChunks(head);
    if (!chunks)
        return true;
    const auto format = parseWavFormat(chunks->format);
    if (!format)
        return false;
    // The data runs from where the head shows it to its declared end or the file's, if sooner.
    const std::uint64_t dataOffset = static_cast<std::uint64_t>(chunks->data.data() - head.data());
    const std::uint64_t dataSize =
        std::min<std::uint64_t>(chunks->declaredDataSize, fileSize - std::min(fileSize, dataOffset));
    const std::size_t frames = frameCount(*format, static_cast<std::size_t>(dataSize), chunks->factFrames);
    return frames <= std::size_t{kMaxSoundSeconds} * format->sampleRate;
}

}  // namespace tessary::sound
