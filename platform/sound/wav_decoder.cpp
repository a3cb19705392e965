#include "wav_decoder.h"

#include "adpcm_decoding.h"
#include "pcm_decoding.h"
#include "wav_chunks.h"
#include "wav_format.h"

#include <algorithm>

namespace tessary::sound {

namespace {

bool isAdpcm(const WavFormat& format)
{
    return format.encoding == WavEncoding::ImaAdpcm || format.encoding == WavEncoding::MsAdpcm;
}

std::size_t blockCapacity(const WavFormat& format, std::size_t blockSize)
{
    const std::size_t capacity = format.encoding == WavEncoding::ImaAdpcm
        ? imaAdpcmFrameCapacity(blockSize, format.channels)
        : msAdpcmFrameCapacity(blockSize, format.channels);
    return std::min(capacity, format.framesPerBlock);
}

// Frames the data chunk holds. For ADPCM the last block may be short, and the "fact" count
// trims the padding an encoder adds to fill the last block: without it a loop would carry a
// stretch of silence at its end.
std::size_t frameCount(const WavFormat& format, std::size_t dataSize, std::optional<std::uint32_t> factFrames)
{
    if (!isAdpcm(format))
        return dataSize / format.blockAlign;
    std::size_t frames = dataSize / format.blockAlign * format.framesPerBlock;
    if (const std::size_t rest = dataSize % format.blockAlign; rest > 0)
        frames += blockCapacity(format, rest);
    if (factFrames && *factFrames < frames)
        frames = *factFrames;
    return frames;
}

bool decodeAdpcm(const WavFormat& format, std::span<const std::uint8_t> data, DecodedSound& sound)
{
    const std::size_t channels = static_cast<std::size_t>(format.channels);
    std::span<float> out(sound.samples);
    for (std::size_t offset = 0; !out.empty() && offset < data.size(); offset += format.blockAlign) {
        const auto block = data.subspan(offset, std::min(format.blockAlign, data.size() - offset));
        const std::size_t frames = std::min(blockCapacity(format, block.size()), out.size() / channels);
        const auto blockOut = out.first(frames * channels);
        const bool valid = format.encoding == WavEncoding::ImaAdpcm
            ? decodeImaAdpcmBlock(block, format.channels, blockOut)
            : decodeMsAdpcmBlock(block, format.channels, format.msCoefficients, blockOut);
        if (!valid)
            return false;
        out = out.subspan(blockOut.size());
    }
    return true;
}

}  // namespace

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

    DecodedSound sound;
    sound.sampleRate = format->sampleRate;
    sound.channels = format->channels;
    sound.samples.resize(frames * static_cast<std::size_t>(format->channels));
    if (isAdpcm(*format)) {
        if (!decodeAdpcm(*format, chunks->data, sound))
            return std::nullopt;
    } else {
        decodeUncompressed(*format, chunks->data, sound.samples);
    }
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
    const std::uint64_t dataSize = std::min<std::uint64_t>(chunks->declaredDataSize, fileSize - std::min(fileSize, dataOffset));
    const std::size_t frames = frameCount(*format, static_cast<std::size_t>(dataSize), chunks->factFrames);
    return frames <= std::size_t{kMaxSoundSeconds} * format->sampleRate;
}

}  // namespace tessary::sound
