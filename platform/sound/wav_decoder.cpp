// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_decoder.h"

#include "little_endian.h"
#include "sndfile_decoding.h"
#include "wav_chunks.h"

#include <algorithm>

namespace tessary::sound {

namespace {

// Sounds outside these bounds are refused rather than played: too few channels or too odd a rate
// to make sense of, or a rate that would blow up the converted sound.
constexpr int kMaxChannels = 2;
constexpr std::int64_t kMinSampleRate = 1000;
constexpr std::int64_t kMaxSampleRate = 768000;

bool withinLimits(const SndfileReport& report)
{
    return report.channels >= 1 && report.channels <= kMaxChannels && report.sampleRate >= kMinSampleRate
           && report.sampleRate <= kMaxSampleRate && report.frames >= 0
           && report.frames <= std::int64_t{kMaxSoundSeconds} * report.sampleRate;
}

// Whether a "fmt " chunk names an encoding this service plays (or the extensible header, whose
// sub-format libsndfile checks). Only such an image reaches libsndfile, which would otherwise try
// each format and codec it knows (MPEG audio among them) on whatever it is handed.
bool namesPlayedEncoding(std::span<const std::uint8_t> format)
{
    if (format.size() < 2)
        return false;
    switch (readU16(format.data())) {
    case 0x0001:  // PCM
    case 0x0002:  // MS ADPCM
    case 0x0003:  // IEEE float
    case 0x0006:  // A-law
    case 0x0007:  // mu-law
    case 0x0011:  // IMA ADPCM
    case 0x0031:  // GSM 6.10
    case 0xFFFE: return true;
    default: return false;
    }
}

bool isAdpcm(WavEncoding encoding)
{
    return encoding == WavEncoding::ImaAdpcm || encoding == WavEncoding::MsAdpcm;
}

// What the "fmt " chunk says that libsndfile keeps to itself.
struct BlockLayout {
    std::size_t blockAlign = 0;      // bytes of one frame, or of one compressed block
    std::size_t framesPerBlock = 1;  // frames one block decodes to
    std::size_t msCoefficientCount = 0;
};

// The bytes after cbSize, bounded by both cbSize and the chunk.
std::span<const std::uint8_t> extension(std::span<const std::uint8_t> format)
{
    constexpr std::size_t kBaseSize = 16;  // tag .. bits per sample
    if (format.size() < kBaseSize + 2)
        return {};
    const std::size_t declared = readU16(format.data() + kBaseSize);
    return format.subspan(kBaseSize + 2, std::min(declared, format.size() - kBaseSize - 2));
}

// Frames per block as the header declares them, when it does so sensibly; otherwise all the
// block can hold. A smaller declared count is honoured: some encoders leave the tail unused.
std::size_t declaredFramesPerBlock(std::span<const std::uint8_t> ext, std::size_t capacity)
{
    const std::size_t declared = ext.size() >= 2 ? readU16(ext.data()) : 0;
    return declared > 0 && declared < capacity ? declared : capacity;
}

// Nothing for a layout that contradicts itself where libsndfile would decode it all the same.
std::optional<BlockLayout> blockLayout(const SndfileReport& report, std::span<const std::uint8_t> format)
{
    if (format.size() < 16)
        return std::nullopt;
    BlockLayout layout;
    layout.blockAlign = readU16(format.data() + 12);
    const std::size_t bitsPerSample = readU16(format.data() + 14);
    const std::size_t channels = static_cast<std::size_t>(report.channels);
    const auto ext = extension(format);
    switch (report.encoding) {
    case WavEncoding::ImaAdpcm: {
        // A 4-byte header per channel (one sample), then groups of 4 bytes (8 samples) per channel.
        const std::size_t header = 4 * channels;
        if (layout.blockAlign <= header || (layout.blockAlign - header) % header != 0)
            return std::nullopt;
        layout.framesPerBlock = declaredFramesPerBlock(ext, 1 + (layout.blockAlign - header) * 2 / channels);
        return layout;
    }
    case WavEncoding::MsAdpcm: {
        // A 7-byte header per channel (predictor, delta, two samples), then a nibble per sample.
        // libsndfile plays a file whose coefficient table is empty or runs past the extension.
        const std::size_t header = 7 * channels;
        if (layout.blockAlign < header || ext.size() < 4)
            return std::nullopt;
        layout.msCoefficientCount = readU16(ext.data() + 2);
        if (layout.msCoefficientCount == 0 || ext.size() < 4 + 4 * layout.msCoefficientCount)
            return std::nullopt;
        layout.framesPerBlock = declaredFramesPerBlock(ext, 2 + (layout.blockAlign - header) * 2 / channels);
        return layout;
    }
    case WavEncoding::Gsm610:
        // 65-byte blocks of two 160-sample frames.
        layout.framesPerBlock = 320;
        return layout.blockAlign == 65 ? std::optional(layout) : std::nullopt;
    default:
        // libsndfile steps through the data by the sample width and ignores the block alignment:
        // one that disagrees with it (or none) marks a damaged header.
        return layout.blockAlign == channels * ((bitsPerSample + 7) / 8) ? std::optional(layout) : std::nullopt;
    }
}

// Frames that a short last ADPCM block of `size` bytes holds.
std::size_t shortBlockFrames(WavEncoding encoding, std::size_t channels, std::size_t size)
{
    const std::size_t header = (encoding == WavEncoding::ImaAdpcm ? 4 : 7) * channels;
    if (size < header)
        return 0;
    return encoding == WavEncoding::ImaAdpcm ? 1 + (size - header) / header * 8 : 2 + (size - header) * 2 / channels;
}

// Frames a compressed data chunk holds, where libsndfile's count is too high: it counts every
// ADPCM block whole, the last one too, and ignores "fact"; for GSM 6.10 it may count a block more
// than the data holds. A short last ADPCM block holds fewer frames, and the "fact" count trims
// the padding an encoder adds to fill the last block: without it a loop would carry a stretch of
// silence at its end. GSM plays its whole blocks.
std::size_t compressedFrames(const SndfileReport& report, const BlockLayout& layout, const WavChunks& chunks)
{
    const std::size_t size = chunks.data.size();
    std::size_t frames = size / layout.blockAlign * layout.framesPerBlock;
    if (!isAdpcm(report.encoding))
        return frames;
    if (const std::size_t rest = size % layout.blockAlign; rest > 0)
        frames += std::min(layout.framesPerBlock,
                           shortBlockFrames(report.encoding, static_cast<std::size_t>(report.channels), rest));
    return chunks.factFrames ? std::min<std::size_t>(frames, *chunks.factFrames) : frames;
}

// A block header that points outside its tables (an IMA step index beyond 88, an MS predictor
// beyond the file's coefficient list) marks a damaged file, which libsndfile decodes as whatever
// comes of it: it is refused instead.
bool adpcmBlockHeadersValid(WavEncoding encoding, const BlockLayout& layout, std::size_t channels,
                            std::span<const std::uint8_t> data)
{
    for (std::size_t offset = 0; offset < data.size(); offset += layout.blockAlign) {
        const auto block = data.subspan(offset, std::min(layout.blockAlign, data.size() - offset));
        for (std::size_t channel = 0; channel < channels; ++channel) {
            if (encoding == WavEncoding::ImaAdpcm && block.size() > 4 * channel + 2 && block[4 * channel + 2] > 88)
                return false;
            if (encoding == WavEncoding::MsAdpcm && block.size() > channel && block[channel] >= layout.msCoefficientCount)
                return false;
        }
    }
    return true;
}

}  // namespace

// libsndfile reads the headers and decodes the samples; our limits, and the few checks of the
// headers that libsndfile does not make, decide what is played and how much of it.
std::optional<DecodedSound> decodeWav(std::span<const std::uint8_t> image)
{
    if (image.size() > kMaxSoundFileBytes)
        return std::nullopt;
    const auto chunks = findWavChunks(image);
    if (!chunks || !namesPlayedEncoding(chunks->format))
        return std::nullopt;
    const auto opened = SndfileImage::open(image);
    if (!opened || !withinLimits(opened->report()))
        return std::nullopt;
    const SndfileReport& report = opened->report();
    const auto layout = blockLayout(report, chunks->format);
    if (!layout)
        return std::nullopt;
    std::size_t frames = static_cast<std::size_t>(report.frames);
    if (layout->framesPerBlock > 1)
        frames = std::min(frames, compressedFrames(report, *layout, *chunks));
    if (isAdpcm(report.encoding)
        && !adpcmBlockHeadersValid(report.encoding, *layout, static_cast<std::size_t>(report.channels), chunks->data))
        return std::nullopt;

    auto samples = opened->readFrames(frames);
    if (!samples)
        return std::nullopt;
    DecodedSound sound;
    sound.sampleRate = static_cast<std::uint32_t>(report.sampleRate);
    sound.channels = report.channels;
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
    if (!namesPlayedEncoding(chunks->format))
        return false;
    // libsndfile reads the headers from the head, the rest of the file standing in as zeros.
    const auto opened = SndfileImage::open(head, std::max<std::uint64_t>(fileSize, head.size()));
    return !opened || withinLimits(opened->report());
}

}  // namespace tessary::sound
