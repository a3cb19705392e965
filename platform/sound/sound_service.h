// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service: plays a WAV sound asynchronously, looped or once, and stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessary::sound {

enum class Repeat { Once, Loop };

// How a listening aid plays a sound: a comparison's sources at their matched levels, each taking
// over from the other where the loop has got to.
struct PlayOptions {
    Repeat repeat = Repeat::Loop;
    // Factor on the sound's samples (1 leaves them as they are); a loudness match between sources.
    float gain = 1.0f;
    // Starts the sound at the frame the looping sound that plays has got to (the same frame
    // index, modulo the new sound's length) instead of its first, crossfading over 5-10 ms, so
    // that two takes of one loop can be switched without losing the place. From nothing, or
    // after a sound played once, it starts at the first frame.
    bool keepPosition = false;
};

// A band of frequencies (Hz), low below high; an edge at 0 or at the output's Nyquist frequency or
// beyond leaves that side open.
struct FrequencyBand {
    double lowHz = 0.0;
    double highHz = 0.0;
};

// What callers may rely on: every request first ends the sound that plays; a sound starts at its
// beginning and, looped, repeats until the next request; when a stop request returns, nothing more
// of the sound is rendered. A service may read an in-memory image until the request has returned,
// so the caller keeps the image unchanged until then.
// Every function but playedSeconds() is called on the user-interface thread.
class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a WAV image of image.size() bytes. Returns whether the sound plays; the sound that
    // played has ended either way.
    virtual bool playImage(std::span<const std::uint8_t> image, Repeat repeat) = 0;
    // Reads the named WAV file and plays it, as playImage() does.
    virtual bool playFile(const std::string& fileName, Repeat repeat) = 0;
    virtual void stop() = 0;

    // The listening aids. A service without them plays the sound as playImage() does, and
    // ignores the gain and the band.
    // Plays a WAV image as `options` say; otherwise as playImage().
    virtual bool play(std::span<const std::uint8_t> image, const PlayOptions& options)
    {
        return playImage(image, options.repeat);
    }
    // Changes the gain of the sound that plays, ramped over a few milliseconds; the next
    // request brings its own.
    virtual void setGain(float /*gain*/) {}
    // Band-pass filters all that plays from now on, this sound and the next ones, to `band` (at
    // least 48 dB per octave outside it), or lets the whole spectrum through again (nullopt). The
    // change, a new band included, is faded in over about 10 ms: no click.
    virtual void setBandSolo(std::optional<FrequencyBand> /*band*/) {}
    // Any thread. How far the sound that plays has got (s); negative when nothing plays or the
    // service cannot tell.
    virtual double playedSeconds() const { return -1.0; }
};

// The platform's request flags.
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_MEMORY = 0x0004;
inline constexpr unsigned SND_LOOP = 0x0008;
inline constexpr unsigned SND_FILENAME = 0x20000;

// The platform-shaped request over the typed ones. Plays are always asynchronous: SND_ASYNC is
// implied; without SND_LOOP the sound plays once. With SND_MEMORY, `sound` is a WAV image of
// `length` bytes; otherwise it is a NUL-terminated file name and `length` is ignored. A null or
// empty sound is a stop request, which returns true.
bool sndPlaySound(SoundService& service, const void* sound, std::size_t length, unsigned flags);

}  // namespace tessary::sound
