// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service: plays a WAV sound asynchronously in a loop, and stops.
#pragma once

#include <cstddef>

namespace tessary::sound {

// Request flags.
inline constexpr unsigned SND_ASYNC = 0x0001;
inline constexpr unsigned SND_MEMORY = 0x0004;
inline constexpr unsigned SND_LOOP = 0x0008;
inline constexpr unsigned SND_FILENAME = 0x20000;

// What callers may rely on: every request first ends the sound that plays; a sound starts at its
// beginning and, with SND_LOOP, repeats until the next request; a stop request has ended playback
// when it returns. A service may read an in-memory image until the next request has returned, so
// the caller keeps the image unchanged until then.
class SoundService {
public:
    virtual ~SoundService() = default;
    // sound: a file name (a NUL-terminated string) or, with SND_MEMORY, the address of a WAV
    // image of `length` bytes. A null or empty sound stops what plays. Called on the UI thread.
    // Returns whether the sound plays (or was stopped as asked).
    virtual bool sndPlaySound(const void* sound, std::size_t length, unsigned flags) = 0;
    // How far the sound that plays has got (s); negative when nothing plays or the service
    // cannot tell.
    virtual double playedSeconds() const { return -1.0; }
};

}  // namespace tessary::sound
