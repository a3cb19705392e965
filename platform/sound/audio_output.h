// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the service's sound goes: an output (a driver, a sound server) and the streams opened on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tessary::sound {

// Renders the next interleaved stereo float frames of a stream into `out`. Runs on the stream's
// audio thread, with the stream's lock held; never allocates, locks or waits.
using RenderCallback = void (*)(void* user, std::span<float> out) noexcept;

// One open stream of stereo float frames, fed by its callback from the moment start() is called.
class AudioStream {
public:
    // Closes the stream: when it returns, the callback runs no more. May wait for the audio
    // thread and the sound server, for tens of milliseconds: not for the user-interface thread.
    virtual ~AudioStream() = default;
    // While held, no callback runs: what the callback reads may be changed. Held for microseconds.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    virtual void start() = 0;
    // Drops what has been rendered but not yet heard (what a sound server holds), so that what the
    // callback renders next, a new sound or silence, is heard at once. Called with the lock held.
    // Returns about how many frames were dropped: 0 for a stream that cannot drop them
    // (StreamFormat::droppedFrames).
    virtual std::size_t flush() { return 0; }
};

// What an opened stream runs at, and what it holds of the sound beyond the callback.
struct StreamFormat {
    std::uint32_t rate = 0;
    // Frames rendered that wait ahead of the next one to render (in the device and the sound
    // server), about: how far the callback runs ahead of what is heard.
    std::size_t queuedFrames = 0;
    // Frames of silence to render after a sound played once before it has surely been heard out.
    std::uint64_t tailFrames = 0;
    // At most the frames a flush drops; 0 where it drops none.
    std::size_t droppedFrames = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // UI thread. Loads and starts the output the first time it is asked; false when there is no
    // output to be had, now or later.
    virtual bool available() = 0;
    // Whether a mixing server stands behind the output: then each new sound gets a stream of its
    // own, which starts at once, while the replaced one fades out behind the server's queue.
    virtual bool mixesStreams() const = 0;
    // UI thread. Opens a paused stream at `rate` (or the rate the output can have, in `format`);
    // null when none can be had.
    virtual std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                              StreamFormat& format) = 0;
    // On a thread that has opened or closed streams and that the output's library did not start, as
    // the thread ends: releases what the library keeps for that thread.
    virtual void threadEnds() {}
};

// The output of this system: a PulseAudio server's own streams where one runs (PulseAudio, or
// PipeWire's PulseAudio service), and SDL's audio, whatever driver SDL finds, in every other case
// and wherever SDL_AUDIODRIVER names a driver of SDL's that is none of a sound server's.
std::unique_ptr<AudioOutput> systemAudioOutput();

}  // namespace tessary::sound
