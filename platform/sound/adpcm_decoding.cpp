/*
 * Turns single blocks of 4-bit ADPCM into interleaved float samples. The capacity functions tell
 * how many frames a block's bytes can yield; the output span must stay within that, because the
 * decoders do not compare it with the block. Both decoders take one channel at a time, seed its
 * state from the block header, then let each nibble correct a prediction and rescale the next
 * step. No state outlives a call, so blocks decode independently.
 */
#include "adpcm_decoding.h"

#include "little_endian.h"

#include <algorithm>
#include <limits>

namespace tessary::sound {

namespace {

constexpr float kInt16Scale = 1.0f / 32768.0f;

constexpr std::array<int, 89> kImaSteps = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 8> kImaIndexAdjust = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr std::array<int, 16> kMsAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                               768, 614, 512, 409, 307, 230, 230, 230};
// Keeps the step size from overflowing on hostile data; real encoders stay far below it.
constexpr std::int64_t kMsMaxDelta = std::numeric_limits<std::int32_t>::max() / 768;

std::int64_t clampToInt16(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                    std::numeric_limits<std::int16_t>::max());
}

}  // namespace

std::size_t imaAdpcmFrameCapacity(std::size_t size, int channels)
{
    // One group of 4 bytes per channel is as large as the headers, so this also serves as the
    // divisor: 36 mono bytes leave 8 groups, hence 1 + 64 = 65 frames.
    const std::size_t header = 4 * static_cast<std::size_t>(channels);
    if (size < header)
        return 0;
    // After the headers come groups of 4 bytes (8 samples) per channel.
    return 1 + (size - header) / header * 8;
}

std::size_t msAdpcmFrameCapacity(std::size_t size, int channels)
{
    const std::size_t header = 7 * static_cast<std::size_t>(channels);
    // Keeps the unsigned subtraction below from wrapping around.
    if (size < header)
        return 0;
    // The header holds two samples per channel; then one nibble per sample.
    return 2 + (size - header) * 2 / static_cast<std::size_t>(channels);
}

bool decodeImaAdpcmBlock(std::span<const std::uint8_t> block, int channels, std::span<float> out)
{
    const std::size_t stride = static_cast<std::size_t>(channels);
    const std::size_t frames = out.size() / stride;
    const std::size_t header = 4 * stride;
    for (std::size_t channel = 0; channel < stride; ++channel) {
        std::int64_t predictor = readI16(block.data() + 4 * channel);
        int index = block[4 * channel + 2];
        // Checked before the test for empty output, so a bad header fails even when no frames are
        // wanted; earlier channels may already be written by then.
        if (index >= static_cast<int>(kImaSteps.size()))
            return false;
        if (frames == 0)
            continue;
        out[channel] = static_cast<float>(predictor) * kInt16Scale;
        for (std::size_t frame = 1; frame < frames; ++frame) {
            const std::size_t k = frame - 1;
            // Channels take turns with 4 bytes each: in stereo, frame 10 of channel 1 has k = 9
            // and reads byte 8 + 8 + 4 + 0 = 20, high nibble.
            const std::uint8_t byte = block[header + k / 8 * header + 4 * channel + k % 8 / 2];
            const int nibble = (k % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
            const int step = kImaSteps[static_cast<std::size_t>(index)];
            // Each shift truncates on its own, so one multiplication would not match: step 7 with
            // magnitude 7 gives 0 + 7 + 3 + 1 = 11.
            int difference = step >> 3;
            if (nibble & 4)
                difference += step;
            if (nibble & 2)
                difference += step >> 1;
            if (nibble & 1)
                difference += step >> 2;
            predictor = clampToInt16((nibble & 8) ? predictor - difference : predictor + difference);
            // Adjusted only after the step was used; the clamp keeps the next lookup inside the
            // table.
            index = std::clamp(index + kImaIndexAdjust[static_cast<std::size_t>(nibble & 7)], 0,
                               static_cast<int>(kImaSteps.size()) - 1);
            out[frame * stride + channel] = static_cast<float>(predictor) * kInt16Scale;
        }
    }
    return true;
}

bool decodeMsAdpcmBlock(std::span<const std::uint8_t> block, int channels,
                        const std::vector<std::array<int, 2>>& coefficients, std::span<float> out)
{
    const std::size_t stride = static_cast<std::size_t>(channels);
    const std::size_t frames = out.size() / stride;
    const std::size_t header = 7 * stride;
    for (std::size_t channel = 0; channel < stride; ++channel) {
        const std::size_t predictor = block[channel];
        if (predictor >= coefficients.size())
            return false;
        const auto [coefficient1, coefficient2] = coefficients[predictor];
        std::int64_t delta = readI16(block.data() + stride + 2 * channel);
        std::int64_t sample1 = readI16(block.data() + 3 * stride + 2 * channel);
        std::int64_t sample2 = readI16(block.data() + 5 * stride + 2 * channel);

        // The header's older sample plays first.
        if (frames > 0)
            out[channel] = static_cast<float>(sample2) * kInt16Scale;
        if (frames > 1)
            out[stride + channel] = static_cast<float>(sample1) * kInt16Scale;
        for (std::size_t frame = 2; frame < frames; ++frame) {
            // Nibbles alternate between channels, high half first: stereo frame 3 of channel 1 has
            // n = 3, the low nibble of byte 14 + 1.
            const std::size_t n = (frame - 2) * stride + channel;
            const std::uint8_t byte = block[header + n / 2];
            const int nibble = (n % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
            const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
            // Coefficients count in 1/256: the pair 512, -256 with samples 1000 and 900 predicts
            // 281600 >> 8 = 1100.
            const std::int64_t prediction = (sample1 * coefficient1 + sample2 * coefficient2) >> 8;
            const std::int64_t sample = clampToInt16(prediction + signedNibble * delta);
            // The raw nibble, not the signed one, picks the factor in 1/256, and the floor of 16
            // keeps the step from shrinking to zero.
            delta = std::clamp<std::int64_t>((kMsAdaptation[static_cast<std::size_t>(nibble)] * delta) >> 8, 16,
                                             kMsMaxDelta);
            sample2 = sample1;
            sample1 = sample;
            out[frame * stride + channel] = static_cast<float>(sample) * kInt16Scale;
        }
    }
    return true;
}

}  // namespace tessary::sound
