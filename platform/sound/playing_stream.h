// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One open stream of the service and what its callback plays.
#pragma once

#include "audio_output.h"
#include "sound_render.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace tessary::sound {

class DeviceSoundService;

// Fields marked "stream lock" belong to the audio thread while the stream runs, and to the
// user-interface thread or the closer while they hold the stream's lock or the stream is closed.
struct PlayingStream {
    // Replaces the sound count while the stream fades out a replaced sound.
    static constexpr std::uint64_t kFadingOut = ~std::uint64_t{0};

    ~PlayingStream() { stream.reset(); }  // the callback ends before what it reads goes

    DeviceSoundService* service = nullptr;
    StreamFormat format;
    SoundRenderer renderer;             // stream lock
    std::uint64_t renderedSound = 0;    // stream lock: the count of the sound handed over, or kFadingOut
    std::uint64_t silenceAfterEnd = 0;  // stream lock: frames rendered since it was over
    bool isCurrent = true;              // stream lock: plays the current sound; not once it fades or goes
    bool started = false;               // user-interface thread: the stream runs
    // Audio thread to closer: the count of the sound that has been heard to its end.
    std::atomic<std::uint64_t> endedSound{0};
    std::unique_ptr<AudioStream> stream;
};

}  // namespace tessary::sound
