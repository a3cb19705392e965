// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sample decoding of a WAV image by libsndfile, reading from memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessary::sound {

// What the image's own headers say, as our checks read them; libsndfile must agree.
struct ExpectedLayout {
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::size_t maxFrames = 0;  // frames to decode at most: the count our limits allowed
};

// Decodes up to layout.maxFrames frames of `image` into interleaved samples at full scale +-1.
// Nothing when libsndfile cannot be loaded or cannot open the image, finds another format or layout than expected, or
// stops on an error. Every read goes through a view bounded by the image's length.
std::optional<std::vector<float>> decodeWithSndfile(std::span<const std::uint8_t> image, const ExpectedLayout& layout);

}  // namespace tessary::sound
