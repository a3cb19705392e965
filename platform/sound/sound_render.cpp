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

void SoundRenderer::start(const PreparedSound* sound, bool loop, std::uint32_t frameRate) noexcept
{
    fadeFromWhatPlays();
    fadingOut_ = false;
    sound_ = sound;
    loop_ = loop;
    frameRate_ = frameRate;
    position_ = 0;
    rendered_ = 0;
}

void SoundRenderer::fadeOut() noexcept
{
    fadeFromWhatPlays();
    fadingOut_ = true;
    sound_ = nullptr;
    position_ = 0;
    rendered_ = 0;
}

void SoundRenderer::fadeFromWhatPlays() noexcept
{
    if (sound_ == nullptr && fadedFrames_ >= kCrossfadeFrames)
        return;  // nothing to fade from
    // What would have been heard next, fade included: a switch during a fade stays smooth.
    std::array<float, kCrossfadeFrames * kOutputChannels> next;
    render(next);
    fading_ = next;
    fadedFrames_ = 0;
}

void SoundRenderer::clear() noexcept
{
    fadingOut_ = false;
    sound_ = nullptr;
    position_ = 0;
    rendered_ = 0;
    fadedFrames_ = kCrossfadeFrames;
}

void SoundRenderer::render(std::span<float> out) noexcept
{
    if (sound_ != nullptr) {
        position_ = renderSound(*sound_, position_, loop_, out);
        rendered_ += out.size() / kOutputChannels;
    } else {
        std::fill(out.begin(), out.end(), 0.0f);
    }

    // A linear crossfade: the two gains always sum to one, so a sound that continues into an equal
    // one passes unchanged, and each frame moves by at most 1 / kCrossfadeFrames of the gap between them.
    const std::size_t frames = out.size() / kOutputChannels;
    for (std::size_t frame = 0; frame < frames && fadedFrames_ < kCrossfadeFrames; ++frame, ++fadedFrames_) {
        const float in = static_cast<float>(fadedFrames_ + 1) / static_cast<float>(kCrossfadeFrames + 1);
        for (std::size_t side = 0; side < kOutputChannels; ++side) {
            float& sample = out[frame * kOutputChannels + side];
            sample = in * sample + (1.0f - in) * fading_[fadedFrames_ * kOutputChannels + side];
        }
    }
}

bool SoundRenderer::isOver() const noexcept
{
    const bool ended = fadingOut_ || (sound_ != nullptr && !loop_ && position_ >= sound_->frames());
    return ended && fadedFrames_ >= kCrossfadeFrames;
}

double SoundRenderer::playedSeconds(std::size_t queuedFrames) const noexcept
{
    const std::size_t frames = sound_ != nullptr ? sound_->frames() : 0;
    if (frames == 0 || frameRate_ == 0)
        return -1.0;
    const std::size_t heard = rendered_ > queuedFrames ? rendered_ - queuedFrames : 0;
    if (!loop_ && heard >= frames)
        return -1.0;
    return static_cast<double>(heard % frames) / frameRate_;
}

}  // namespace tessary::sound
