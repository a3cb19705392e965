// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rendering core of the audio callback.
#pragma once

#include "prepared_sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessary::sound {

// Fills `out` (interleaved stereo) with the frames of `sound` from frame `position` on. A looping
// sound wraps to its first frame at its end; a sound played once is followed by silence, and
// an empty sound gives silence. Returns the position of the frame that comes next.
// Safe on the audio thread: it only copies, never allocates, locks or waits.
std::size_t renderSound(const PreparedSound& sound, std::size_t position, bool loop, std::span<float> out) noexcept;

// What the audio callback plays across its buffers: the sound, where it has got to, and the
// crossfade from the sound it replaced. A sound that replaces another starts at its first frame
// while the frames the other would have played next fade out under it, so that the switch is
// neither a gap nor a step. The renderer keeps those frames itself: once start() has returned,
// it no longer reads the replaced sound, which may then be released.
// Not thread-safe: one thread at a time, with the calls ordered (the service holds the audio
// device's lock, or has the device closed, around every call but render(), which SDL calls under
// that lock). No call allocates, locks or waits.
class SoundRenderer {
public:
    // About 5 ms at the device's rates: short enough to pass for an instant switch, long enough
    // that the switch is no step even between two loud sounds in opposite phase.
    static constexpr std::size_t kCrossfadeFrames = 256;

    // Plays `sound` (not null; it must stay alive until the next start() or clear()) from its
    // first frame, at `frameRate` frames per second, looping it or playing it once. Crossfades
    // from the sound that played, itself still fading if it was; from nothing, starts directly.
    void start(const PreparedSound* sound, bool loop, std::uint32_t frameRate) noexcept;
    // Fades out what plays, as start() would for a new sound, and then renders silence: the end of
    // a sound whose device is given up. isOver() once the fade is done.
    void fadeOut() noexcept;
    // Nothing plays any more and nothing fades: the state of a new renderer.
    void clear() noexcept;
    // Fills `out` (interleaved stereo) with what plays next; silence when nothing does.
    void render(std::span<float> out) noexcept;
    // Seconds into the sound of the frame heard now, when `queuedFrames` rendered frames wait
    // ahead of the next one to render (in the device and the sound server): from 0 up to the
    // sound's length (a loop starts again at 0); 0 while its first frame still waits; negative
    // when nothing plays, or once the last frame of a sound played once has been heard.
    double playedSeconds(std::size_t queuedFrames = 0) const noexcept;
    bool hasSound() const noexcept { return sound_ != nullptr; }
    // Whether a sound played once has rendered its last frame, or a fade-out has ended, fade
    // included: from here on only silence follows until the next start().
    bool isOver() const noexcept;

private:
    // Keeps the frames that would have played next, to fade out under what follows.
    void fadeFromWhatPlays() noexcept;

    const PreparedSound* sound_ = nullptr;
    bool loop_ = false;
    std::uint32_t frameRate_ = 0;
    std::size_t position_ = 0;
    std::size_t rendered_ = 0;  // frames of the sound rendered since start(), silence after it too
    bool fadingOut_ = false;  // since fadeOut(), until the next start() or clear()
    // The replaced sound's next frames, faded out under the new sound's first ones.
    std::array<float, kCrossfadeFrames * kOutputChannels> fading_{};
    std::size_t fadedFrames_ = kCrossfadeFrames;  // of fading_, mixed in so far
};

}  // namespace tessary::sound
