// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of rendered stereo frames: the steps a click would show, and the level of a tone.
#pragma once

#include "platform/sound/prepared_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace tessary::sound::fixtures {

// The largest change from one frame to the next, either side.
inline float largestStep(std::span<const float> samples)
{
    float largest = 0;
    for (std::size_t i = kOutputChannels; i < samples.size(); ++i)
        largest = std::max(largest, std::abs(samples[i] - samples[i - kOutputChannels]));
    return largest;
}

// The amplitude of a tone in the left side, from its DFT bin (exact over whole periods).
inline double toneAmplitude(std::span<const float> stereo, double frequency, std::uint32_t rate = 44100)
{
    double re = 0, im = 0;
    const std::size_t frames = stereo.size() / kOutputChannels;
    for (std::size_t i = 0; i < frames; ++i) {
        const double angle = 2 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        re += stereo[i * kOutputChannels] * std::cos(angle);
        im += stereo[i * kOutputChannels] * std::sin(angle);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(frames);
}

}  // namespace tessary::sound::fixtures
