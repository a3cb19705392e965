// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_render.h"

#include <algorithm>

namespace tessary::sound {

std::size_t renderSound(const PreparedSound& sound, std::size_t position, bool loop, std::span<float> out) noexcept
{
    const std::size_t frames = sound.frames();
    float* target = out.data();
    std::size_t remaining = out.size() / kOutputChannels;
    while (remaining > 0 && frames > 0) {
        if (position >= frames) {
            if (!loop)
                break;
            position = 0;
        }
        const std::size_t count = std::min(remaining, frames - position);
        const float* source = sound.samples.data() + position * kOutputChannels;
        target = std::copy(source, source + count * kOutputChannels, target);
        position += count;
        remaining -= count;
    }
    std::fill(target, out.data() + out.size(), 0.0f);
    return position;
}

}  // namespace tessary::sound
