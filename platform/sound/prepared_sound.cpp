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

}  // namespace

PreparedSound prepareSound(const DecodedSound& sound, std::uint32_t outputRate, bool loop)
{
    const std::size_t frames = convertedLength(sound.frames(), sound.sampleRate, outputRate);
    const std::size_t channels = static_cast<std::size_t>(sound.channels);
    PreparedSound prepared;
    prepared.samples.resize(frames * kOutputChannels);

    // Convert into the front of the buffer in the source's layout, then spread it to stereo
    // from the back, so that mono needs no second buffer.
    resample(sound.samples, sound.channels, std::span<float>(prepared.samples).first(frames * channels), loop);
    for (std::size_t frame = frames; frame-- > 0;) {
        for (std::size_t side = 0; side < kOutputChannels; ++side) {
            const float sample = prepared.samples[frame * channels + (channels == 1 ? 0 : side)];
            prepared.samples[frame * kOutputChannels + side] = std::clamp(sample, -1.0f, 1.0f);
        }
    }
    return prepared;
}

}  // namespace tessary::sound
