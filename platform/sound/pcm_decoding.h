// Sample-by-sample encodings: linear PCM, IEEE float, A-law and mu-law.
#pragma once

#include "wav_format.h"

#include <cstdint>
#include <span>

namespace tessary::sound {

// Decodes out.size() samples from `data`, which holds at least that many samples of `format`
// (an uncompressed encoding). Non-finite float samples become silence.
void decodeUncompressed(const WavFormat& format, std::span<const std::uint8_t> data, std::span<float> out);

// G.711 expansion to 16-bit linear.
std::int16_t aLawToLinear(std::uint8_t code);
std::int16_t muLawToLinear(std::uint8_t code);

}  // namespace tessary::sound
