// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound ready for the audio callback: stereo frames at the device's rate.
#pragma once

#include "decoded_sound.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessary::sound {

inline constexpr int kOutputChannels = 2;

struct PreparedSound {
    std::vector<float> samples;  // interleaved stereo frames, within +-1

    std::size_t frames() const { return samples.size() / kOutputChannels; }
};

// Converts a decoded sound to the output rate and to stereo (mono goes to both sides).
// A looping sound is one period of an endless signal: its length is rounded to whole output
// frames and the conversion wraps around its ends, so the loop repeats without a seam (the
// rounding changes its pitch by less than half a frame per loop). A sound played once is converted
// with silence around it. At equal rates the samples are taken unchanged. Samples beyond full
// scale are clipped here rather than left to the device's conversion. A stereo sound at the
// output rate keeps its sample buffer: nothing is copied.
PreparedSound prepareSound(DecodedSound sound, std::uint32_t outputRate, bool loop);

}  // namespace tessary::sound
