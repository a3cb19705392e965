// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chunks of a RIFF WAVE image that playback needs, found without copying.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

struct WavChunks {
    std::span<const std::uint8_t> format;     // body of the "fmt " chunk
    std::span<const std::uint8_t> data;       // body of the "data" chunk, as far as the image holds it
    std::optional<std::uint32_t> factFrames;  // "fact": frames a compressed sound really holds
};

// Walks the chunk list of `image`. Nothing when the image is not a RIFF WAVE, lacks a format or
// data chunk, or when the format chunk runs past the end of the image. A data chunk that claims
// more than the image holds (a cut copy of a file) ends the walk and keeps the bytes that are
// there. Every span lies inside `image`, whatever the sizes in the image claim.
std::optional<WavChunks> findWavChunks(std::span<const std::uint8_t> image);

}  // namespace tessary::sound
