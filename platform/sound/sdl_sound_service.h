// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service over SDL2's audio device.
#pragma once

#include "sound_render.h"
#include "sound_service.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace tessary::sound {

struct SdlAudioLibrary;

// Plays one sound at a time. A play request decodes the whole WAV sound and converts it to the
// device's rate and format on the calling thread, then hands the prepared samples to the audio
// callback, which only copies them out; the image or file is not read again afterwards. A device
// is open only while a sound has been handed to it: a stop, or a request that cannot be played,
// closes it, and so does the end of a sound played once, so that nothing runs while nothing
// plays; the next play opens one again.
//
// A request that replaces a playing sound crossfades from it to the new one over a few
// milliseconds (see SoundRenderer), so that the switch is neither a gap nor a click; a stop ends
// the sound at once. Through a sound server (PulseAudio, or PipeWire in its place) the new sound
// gets a device of its own, which the server starts at once, while the old device fades its
// sound out behind what the server still holds of it and is closed when that has been heard. The
// server can then hold a long queue, so that its client wakes rarely, without a new sound waiting
// behind it. Elsewhere, and when a second device cannot be had, the one device crossfades.
//
// Threads: the public functions belong to one thread, the user-interface thread, except where
// they say otherwise. Each device's callback runs on that device's audio thread (SDL's) and meets
// the user-interface thread only through the device's renderer, which it touches under the device
// lock that SDL holds around each callback, and through the atomic counters below. A third
// thread, the closer, closes a device once the sound played once on it, or the fade-out of a
// replaced sound, has been heard to its end; it and the user-interface thread take turns with the
// devices under deviceMutex_, so a request made as a sound ends either comes first and keeps the
// device, or finds it closed and opens one again.
class SdlSoundService final : public SoundService {
public:
    // UI thread. Loads and opens nothing yet: SDL is loaded, and a device opened, by the first play
    // request; with no SDL to be had every request is played silently.
    SdlSoundService();
    // UI thread. Closes the device, which ends the audio thread, then releases the sound.
    ~SdlSoundService() override;

    SdlSoundService(const SdlSoundService&) = delete;
    SdlSoundService& operator=(const SdlSoundService&) = delete;

    // UI thread. Each play request ends the sound that plays, if any, and starts the new one from
    // its beginning, looping it or playing it once. It returns false when the sound cannot be
    // played (malformed, beyond the limits, missing, unsupported); the sound that played has
    // ended all the same. With no audio device every request returns true.
    // Plays a WAV image of image.size() bytes; nothing beyond them is read, and nothing of them
    // once the call has returned.
    bool playImage(std::span<const std::uint8_t> image, bool loop);
    // Reads the named WAV file whole (a regular file within the sound limits) and plays it.
    bool playFile(const std::string& fileName, bool loop);
    // When it returns, the audio thread has let go of the old sound and the device is closed.
    void stop();

    // The platform-shaped entry over the three above. Plays are always asynchronous: SND_ASYNC is
    // implied; without SND_LOOP the sound plays once. With SND_MEMORY, `sound` is a WAV image of
    // `length` bytes; otherwise it is a NUL-terminated file name and `length` is ignored. A null
    // or empty sound is a stop request.
    bool sndPlaySound(const void* sound, std::size_t length, unsigned flags) override;

    // UI thread. Whether an audio device plays the current sound: only while a sound has been
    // handed to it and, for a sound played once, until it has been heard to its end.
    bool hasDevice() const;
    // UI thread. Audio devices open: the current sound's and, for a while after a switch through a
    // sound server, the one that fades out the sound it replaced.
    int openDevices() const;
    // UI thread. The device's frame rate once a device has been opened, or 0.
    int outputRate() const { return outputRate_; }
    // UI thread. Whether a sound has been handed to the audio callback and no request has ended it
    // since (a sound played once counts until the next request).
    bool isPlaying() const { return playing_ != nullptr; }
    // Any thread. Seconds into the sound that plays, of the frame heard about now (the frames the
    // device is handed next, less what a sound server holds ahead of them; a loop starts again at
    // 0 on each repeat); negative when nothing plays: before the first sound, after a stop or a
    // request that cannot be played, and once a sound played once is over.
    double playedSeconds() const override { return playedSeconds_.load(std::memory_order_relaxed); }
    // Any thread. Frames the audio callback has rendered while a sound was handed to it.
    std::uint64_t framesPlayed() const { return framesPlayed_.load(std::memory_order_relaxed); }
    // Any thread. Calls of the audio callback, whether or not a sound was handed to it.
    std::uint64_t callbacks() const { return callbacks_.load(std::memory_order_relaxed); }

private:
    struct Playback;
    struct Output;

    // Audio thread: SDL's callback, with the device lock held.
    static void fillBuffer(void* output, std::uint8_t* stream, int length) noexcept;
    // Closer thread: closes a device when its callback reports that its sound has been heard.
    void closeEndedSounds();
    // UI thread, with deviceMutex_ held.
    bool openAudio();
    std::unique_ptr<Output> openOutput();
    void closeOutput(std::unique_ptr<Output>& output);
    void stopLocked();
    bool play(std::span<const std::uint8_t> image, bool loop);
    std::unique_ptr<Playback> prepare(std::span<const std::uint8_t> image, bool loop, std::uint32_t rate) const;
    void letCurrentFadeOut();
    void handOver(std::unique_ptr<Playback> next);

    // Held by the UI thread for each request and by the closer while it closes the device; never
    // taken by the audio callback, so closing the device (which waits for the audio thread) under
    // it cannot deadlock.
    mutable std::mutex deviceMutex_;
    // Under deviceMutex_: the device of the current sound, and the one fading out the sound it
    // replaced (at most one: a sound replaced before that one has faded is cut under the newer).
    std::unique_ptr<Output> current_;
    std::unique_ptr<Output> leaving_;
    // Under deviceMutex_: counts the sounds handed over, so that the closer closes the current
    // device only for the sound whose end its callback reported, never for a newer one.
    std::uint64_t handedOver_ = 0;
    std::unique_ptr<SdlAudioLibrary> sdl_;  // loaded with the audio
    bool audioTried_ = false;
    bool audioReady_ = false;
    // Set with the audio: whether a new sound gets a new device (through a sound server), and
    // whether that server takes the latency asked of it through PulseAudio's variable.
    bool deviceForEachSound_ = false;
    bool pulseLatencyApplies_ = false;
    int outputRate_ = 0;
    // UI thread: the sound handed over last. The current renderer points into it until the next
    // start() or fadeOut().
    std::unique_ptr<Playback> playing_;
    // Bumped by a callback for each end it reports, and to end the closer; the closer waits on it.
    std::atomic<std::uint32_t> closerWake_{0};
    std::atomic<bool> closerQuits_{false};
    std::thread closer_;
    std::atomic<double> playedSeconds_{-1.0};
    std::atomic<std::uint64_t> framesPlayed_{0};
    std::atomic<std::uint64_t> callbacks_{0};
};

}  // namespace tessary::sound
