// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound decoded from its file: floating-point samples at the file's own rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessary::sound {

struct DecodedSound {
    std::uint32_t sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved frames, full scale at +-1

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace tessary::sound
