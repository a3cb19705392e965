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

void SoundRenderer::keepHistory(std::size_t frames)
{
    history_.assign(frames * kOutputChannels, 0.0f);
    historyEnd_ = 0;
    historyFilled_ = 0;
}

void SoundRenderer::dropQueued(std::size_t frames) noexcept
{
    // A server may hold more than the history keeps (its estimate is about); then what plays goes
    // back as far as it can.
    frames = std::min(frames, historyFilled_);
    if (frames == 0)
        return;
    // What would have been heard next: the frames dropped, and after the last of them what the
    // callback would render next. It fades out under the sound rendered again from the frame
    // heard. The ring's end goes back to where the dropped frames start, so that what is rendered
    // from here on follows what was heard.
    std::array<float, kCrossfadeFrames * kOutputChannels> next;
    const std::size_t fromHistory = std::min(frames, kCrossfadeFrames);
    lookAhead(std::span(next).subspan(fromHistory * kOutputChannels));
    const std::size_t ringFrames = history_.size() / kOutputChannels;
    historyEnd_ = (historyEnd_ + ringFrames - frames) % ringFrames;
    historyFilled_ -= frames;
    for (std::size_t frame = 0; frame < fromHistory; ++frame) {
        const std::size_t at = (historyEnd_ + frame) % ringFrames;
        std::copy_n(history_.data() + at * kOutputChannels, kOutputChannels, next.data() + frame * kOutputChannels);
    }
    fading_ = next;
    fadedFrames_ = 0;
    rendered_ -= std::min(rendered_, frames);
}

std::size_t SoundRenderer::position() const noexcept
{
    const std::size_t frames = sound_->frames();
    const std::size_t position = startFrame_ + rendered_;
    if (frames == 0)
        return 0;
    return loop_ ? position % frames : std::min(position, frames);
}

void SoundRenderer::start(const PreparedSound* sound, bool loop, std::uint32_t frameRate, float gain,
                          bool keepPosition) noexcept
{
    // The frame index that the old sound would play next, or that is heard now after a drop: the
    // new sound takes over at the same one.
    std::size_t startFrame = 0;
    if (keepPosition && sound_ != nullptr && loop_ && !fadingOut_ && sound->frames() > 0)
        startFrame = position() % sound->frames();
    fadeFromWhatPlays();
    fadingOut_ = false;
    sound_ = sound;
    loop_ = loop;
    gain_ = gain;
    frameRate_ = frameRate;
    startFrame_ = startFrame;
    rendered_ = 0;
}

void SoundRenderer::setGain(float gain) noexcept
{
    fadeFromWhatPlays();  // the same sound goes on from the same frame
    gain_ = gain;
}

void SoundRenderer::fadeOut() noexcept
{
    fadeFromWhatPlays();
    fadingOut_ = true;
    sound_ = nullptr;
    startFrame_ = 0;
    rendered_ = 0;
}

void SoundRenderer::lookAhead(std::span<float> next) noexcept
{
    // The band solo's state, and the position, go on from where they are, not from this look ahead.
    const BandSolo solo = solo_;
    const std::size_t rendered = rendered_;
    renderOwn(next);
    solo_ = solo;
    rendered_ = rendered;
    const std::size_t frames = next.size() / kOutputChannels;
    for (std::size_t frame = 0; frame < frames && fadedFrames_ + frame < kCrossfadeFrames; ++frame) {
        const std::size_t faded = fadedFrames_ + frame;
        const float in = static_cast<float>(faded + 1) / static_cast<float>(kCrossfadeFrames + 1);
        for (std::size_t side = 0; side < kOutputChannels; ++side) {
            float& sample = next[frame * kOutputChannels + side];
            sample = in * sample + (1.0f - in) * fading_[faded * kOutputChannels + side];
        }
    }
}

void SoundRenderer::fadeFromWhatPlays() noexcept
{
    if (sound_ == nullptr && fadedFrames_ >= kCrossfadeFrames)
        return;  // nothing to fade from
    // What would have been rendered next, fade included: a switch during a fade stays smooth.
    std::array<float, kCrossfadeFrames * kOutputChannels> next;
    lookAhead(next);
    fading_ = next;
    fadedFrames_ = 0;
}

void SoundRenderer::clear() noexcept
{
    fadingOut_ = false;
    sound_ = nullptr;
    startFrame_ = 0;
    rendered_ = 0;
    fadedFrames_ = kCrossfadeFrames;
    solo_.clear();
}

void SoundRenderer::setBand(std::optional<FrequencyBand> band, std::uint32_t frameRate) noexcept
{
    solo_.set(band, frameRate);
}

void SoundRenderer::renderOwn(std::span<float> out) noexcept
{
    if (sound_ == nullptr) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    renderSound(*sound_, position(), loop_, out);
    rendered_ += out.size() / kOutputChannels;
    if (gain_ != 1.0f)
        std::transform(out.begin(), out.end(), out.begin(), [this](float sample) { return sample * gain_; });
    solo_.process(out);
}

void SoundRenderer::render(std::span<float> out) noexcept
{
    if (sound_ == nullptr && fadedFrames_ >= kCrossfadeFrames)
        solo_.clear();  // silence: the filter starts afresh with the next sound
    renderOwn(out);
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
    remember(out);
}

void SoundRenderer::remember(std::span<const float> out) noexcept
{
    if (history_.empty())
        return;
    const std::size_t ringFrames = history_.size() / kOutputChannels;
    const std::size_t frames = out.size() / kOutputChannels;
    const std::size_t kept = std::min(frames, ringFrames);
    for (std::size_t frame = frames - kept; frame < frames; ++frame) {
        std::copy_n(out.data() + frame * kOutputChannels, kOutputChannels,
                    history_.data() + historyEnd_ * kOutputChannels);
        historyEnd_ = (historyEnd_ + 1) % ringFrames;
    }
    historyFilled_ = std::min(ringFrames, historyFilled_ + frames);
}

bool SoundRenderer::isOver() const noexcept
{
    const bool ended = fadingOut_ || (sound_ != nullptr && !loop_ && startFrame_ + rendered_ >= sound_->frames());
    return ended && fadedFrames_ >= kCrossfadeFrames;
}

double SoundRenderer::playedSeconds(std::size_t queuedFrames) const noexcept
{
    const std::size_t frames = sound_ != nullptr ? sound_->frames() : 0;
    if (frames == 0 || frameRate_ == 0)
        return -1.0;
    const std::size_t heard = startFrame_ + (rendered_ > queuedFrames ? rendered_ - queuedFrames : 0);
    if (!loop_ && heard >= frames)
        return -1.0;
    return static_cast<double>(heard % frames) / frameRate_;
}

}  // namespace tessary::sound
