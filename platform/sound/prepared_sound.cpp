// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prepared_sound.h"

#include "resampler.h"

#include <algorithm>
#include <cmath>

namespace tessary::sound {

namespace {

std::size_t convertedLength(std::size_t frames, std::uint32_t fromRate, std::uint32_t toRate)
{
    if (frames == 0 || fromRate == toRate)
        return frames;
    const double exact = static_cast<double>(frames) * toRate / fromRate;
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(exact)));
}

// Spreads the `channels`-channel frames at the front of `samples` to stereo over the whole of
// it, from the back so that no frame is overwritten before it is read; clips to full scale.
void spreadToStereo(std::vector<float>& samples, std::size_t channels)
{
    for (std::size_t frame = samples.size() / kOutputChannels; frame-- > 0;) {
        for (std::size_t side = 0; side < kOutputChannels; ++side) {
            const float sample = samples[frame * channels + (channels == 1 ? 0 : side)];
            samples[frame * kOutputChannels + side] = std::clamp(sample, -1.0f, 1.0f);
        }
    }
}

}  // namespace

PreparedSound prepareSound(DecodedSound sound, std::uint32_t outputRate, bool loop)
{
    const std::size_t frames = convertedLength(sound.frames(), sound.sampleRate, outputRate);
    const std::size_t channels = static_cast<std::size_t>(sound.channels);
    PreparedSound prepared;
    if (frames == sound.frames()) {
        prepared.samples = std::move(sound.samples);
    } else {
        prepared.samples.reserve(frames * kOutputChannels);
        prepared.samples.resize(frames * channels);
        resample(sound.samples, sound.channels, prepared.samples, loop);
        sound.samples = {};  // release the source before the stereo buffer grows
    }
    prepared.samples.resize(frames * kOutputChannels);
    spreadToStereo(prepared.samples, channels);
    return prepared;
}

}  // namespace tessary::sound
