// The chunks of a RIFF WAVE image that playback needs, found without copying.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

struct WavChunks {
    std::span<const std::uint8_t> format;     // body of the "fmt " chunk
    std::span<const std::uint8_t> data;       // body of the "data" chunk
    std::optional<std::uint32_t> factFrames;  // "fact": frames a compressed sound really holds
};

// Walks the chunk list of `image`. Nothing when the image is not a RIFF WAVE, lacks a format or
// data chunk, or when either of them runs past the end of the image. Every span lies inside
// `image`, whatever the sizes in the image claim.
std::optional<WavChunks> findWavChunks(std::span<const std::uint8_t> image);

}  // namespace tessary::sound
