// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service: plays a WAV sound asynchronously, looped or once, and stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tessary::sound {

enum class Repeat { Once, Loop };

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
