/*
 * Turns the bytes of uncompressed samples into floats at a full scale of 1. The encoding is chosen
 * once per call, and the size of the output alone decides how many bytes are read, so the caller
 * must have matched it to the data. A-law and mu-law codes are expanded to 16-bit integers first
 * and then scaled.
 */
#include "pcm_decoding.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace tessary::sound {

namespace {

constexpr float kInt16Scale = 1.0f / 32768.0f;

// A sample of 1 to 4 little-endian bytes, placed at the top of a 32-bit word so that every width
// shares one scale; 8-bit samples are unsigned with their zero at 128.
float linearSample(const std::uint8_t* bytes, int width)
{
    if (width == 1)
        return static_cast<float>(static_cast<int>(bytes[0]) - 128) / 128.0f;
    std::uint32_t word = 0;
    // The last byte always lands in bits 24 to 31, so its sign bit becomes the word's: the two
    // bytes 00 40 give 0x40000000, which is 0.5.
    for (int i = 0; i < width; ++i)
        word |= static_cast<std::uint32_t>(bytes[i]) << (8 * (4 - width + i));
    return static_cast<float>(static_cast<std::int32_t>(word)) / 2147483648.0f;
}

float floatSample(const std::uint8_t* bytes)
{
    std::uint32_t word;
    // Copied because the bytes may not be aligned for a 32-bit read.
    std::memcpy(&word, bytes, 4);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    const float value = std::bit_cast<float>(word);
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

std::int16_t aLawToLinear(std::uint8_t code)
{
    code ^= 0x55;
    const int exponent = (code >> 4) & 0x07;
    const int mantissa = code & 0x0F;
    // Segment 0 has no implied leading bit; the others add it (0x100), and the 8 is half a step.
    // Code 0xD5 gives 8, 0xAA gives 504 << 6 = 32256.
    int magnitude = exponent == 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
    return static_cast<std::int16_t>((code & 0x80) ? magnitude : -magnitude);
}

std::int16_t muLawToLinear(std::uint8_t code)
{
    code = static_cast<std::uint8_t>(~code);
    const int exponent = (code >> 4) & 0x07;
    const int mantissa = code & 0x0F;
    // The bias of 0x84 is added before the shift and taken off after it, so code 0xFF gives 0 and
    // code 0x00 gives -32124.
    const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
    return static_cast<std::int16_t>((code & 0x80) ? -magnitude : magnitude);
}

void decodeUncompressed(const WavFormat& format, std::span<const std::uint8_t> data, std::span<float> out)
{
    const std::uint8_t* bytes = data.data();
    switch (format.encoding) {
    case WavEncoding::Pcm:
        for (float& sample : out) {
            sample = linearSample(bytes, format.bytesPerSample);
            bytes += format.bytesPerSample;
        }
        break;
    case WavEncoding::Float:
        for (float& sample : out) {
            sample = floatSample(bytes);
            bytes += 4;
        }
        break;
    case WavEncoding::ALaw:
        for (float& sample : out)
            sample = aLawToLinear(*bytes++) * kInt16Scale;
        break;
    case WavEncoding::MuLaw:
        for (float& sample : out)
            sample = muLawToLinear(*bytes++) * kInt16Scale;
        break;
    // Block encodings are not decoded here: the output stays as it was.
    case WavEncoding::ImaAdpcm:
    case WavEncoding::MsAdpcm:
        break;
    }
}

}  // namespace tessary::sound
