// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rendering core of the audio callback.
#pragma once

#include "band_pass.h"
#include "prepared_sound.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessary::sound {

// Fills `out` (interleaved stereo) with the frames of `sound` from frame `position` on. A looping
// sound wraps to its first frame at its end; a sound played once is followed by silence, and
// an empty sound gives silence. Returns the position of the frame that comes next.
// Safe on the audio thread: it only copies, never allocates, locks or waits.
std::size_t renderSound(const PreparedSound& sound, std::size_t position, bool loop, std::span<float> out) noexcept;

// What the audio callback plays across its buffers: the sound at its gain, where it has got to,
// through the band solo, and the crossfade from what played before. A sound that replaces another
// starts while the frames the other would have played next fade out under it, so that the switch
// is neither a gap nor a step. The renderer keeps those frames itself: once start() has returned,
// it no longer reads the replaced sound, which may then be released.
//
// An output that can drop what it holds (a sound server's queue) has the renderer keep what it
// rendered last (keepHistory()); on a drop (dropQueued()) the sound's position goes back to the
// frame heard, and what is heard fades from the frames that would have been heard next, not from
// those the callback would have rendered next, up to half a second later.
//
// Not thread-safe: one thread at a time, with the calls ordered (the service holds the stream's
// lock, or has the stream closed, around every call but render(), which the callback makes under
// that lock). No call but keepHistory() allocates, locks or waits.
class SoundRenderer {
public:
    // About 5 ms at the device's rates: short enough to pass for an instant switch, long enough
    // that the switch is no step even between two loud sounds in opposite phase.
    static constexpr std::size_t kCrossfadeFrames = 256;

    // Keeps the last `frames` frames rendered, for dropQueued(). Called before the first render().
    void keepHistory(std::size_t frames);
    // The output has dropped the last `frames` frames rendered, unheard: what plays goes back by as
    // much, crossfading from the frames dropped, which would have been heard next; at most as far
    // back as the history kept.
    void dropQueued(std::size_t frames) noexcept;

    // Plays `sound` (not null; it must stay alive until the next start() or clear()) at
    // `frameRate` frames per second, looping it or playing it once, its samples times `gain`.
    // Crossfades from the sound that played, itself still fading if it was; from nothing, starts
    // directly. With `keepPosition`, starts from the frame the looping sound that plays has got to
    // (modulo the new sound's length) rather than from the first frame.
    void start(const PreparedSound* sound, bool loop, std::uint32_t frameRate, float gain = 1.0f,
               bool keepPosition = false) noexcept;
    // Changes the gain of the sound that plays, crossfading from the old one.
    void setGain(float gain) noexcept;
    // Fades out what plays, as start() would for a new sound, and then renders silence: the end of
    // a sound whose device is given up. isOver() once the fade is done.
    void fadeOut() noexcept;
    // Nothing plays any more and nothing fades: the state of a new renderer, but for the band.
    void clear() noexcept;
    // The band solo of what plays, this sound and the next (see BandSolo).
    void setBand(std::optional<FrequencyBand> band, std::uint32_t frameRate) noexcept;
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
    // The frame of the sound that plays next (sound_ not null).
    std::size_t position() const noexcept;
    // The sound, gain and band solo of the next frames, without the crossfade.
    void renderOwn(std::span<float> out) noexcept;
    void remember(std::span<const float> out) noexcept;
    // What render() would give next, crossfade included, without moving on.
    void lookAhead(std::span<float> next) noexcept;
    // Keeps the frames that would have been heard next, to fade out under what follows.
    void fadeFromWhatPlays() noexcept;

    const PreparedSound* sound_ = nullptr;
    bool loop_ = false;
    float gain_ = 1.0f;
    std::uint32_t frameRate_ = 0;
    std::size_t startFrame_ = 0;  // the frame of the sound rendered first
    std::size_t rendered_ = 0;    // frames of the sound rendered since start(), silence after it too
    bool fadingOut_ = false;      // since fadeOut(), until the next start() or clear()
    BandSolo solo_;
    // The replaced sound's next frames, faded out under the new sound's first ones.
    std::array<float, kCrossfadeFrames * kOutputChannels> fading_{};
    std::size_t fadedFrames_ = kCrossfadeFrames;  // of fading_, mixed in so far
    // The last frames rendered: a ring whose next frame goes to historyEnd_.
    std::vector<float> history_;
    std::size_t historyEnd_ = 0;
    std::size_t historyFilled_ = 0;
};

}  // namespace tessary::sound
