// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service over an audio output's streams.
#pragma once

#include "audio_output.h"
#include "decoded_sound.h"
#include "prepared_sound.h"
#include "sound_service.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace tessary::sound {

struct PlayingStream;
class SoundConverter;
struct ConvertedSound;
class StreamCloser;

// Plays one sound at a time. A play request decodes the whole WAV sound and converts it to the
// stream's rate on the calling thread, then hands the prepared samples to the stream's callback,
// which only copies them out; the image or file is not read again afterwards. A long sound at
// another rate (over half a second) is converted on the converter's thread instead
// (SoundConverter): the request returns at once, the sound that played ends, and the new one
// starts, from its beginning, when it is ready, unless a newer request has come by then. Before
// the first stream its rate is not known: the sound is converted for the rate asked, and again,
// aside too, if the stream opens at another. A stream is open only while a sound has been handed
// to it: a stop, or a request that cannot be played, closes it, and so does the end of a sound
// played once, so that nothing runs while nothing plays; the next play opens one again. Streams
// are closed by the closer's thread (StreamCloser): a request silences the stream it gives up,
// under the stream's lock, and returns without waiting for it to close.
//
// A request that replaces a playing sound crossfades from it to the new one over a few
// milliseconds (see SoundRenderer), so that the switch is neither a gap nor a click. Where the
// output drops what it holds (AudioStream::flush), a switch fades from the frame heard rather than
// from the frame rendered next. A stop fades the sound out as fast, in its stream, except through
// a sound server that cannot drop its queue: there the stop closes the stream, which drops the
// queue, so that the sound ends sooner than a fade behind that queue would. On an output that mixes streams (SDL's drivers for sound servers) the new
// sound gets a stream of its own, which the server starts at once, while the old stream fades its
// sound out behind what the server still holds of it and is closed when that has been heard.
// Elsewhere, and when a second stream cannot be had, the one stream crossfades, and drops what
// its output still holds of the old sound (AudioStream::flush).
//
// Threads: the public functions belong to the user-interface thread, except where they say
// otherwise. Each stream's callback runs on that stream's audio thread and meets the others only
// through its PlayingStream, under the stream's lock, and through the atomic counters below. The
// closer and the user-interface thread take turns with the streams under streamsMutex_, so a
// request made as a sound ends either comes first and keeps the stream, or finds it gone and
// opens one again.
class DeviceSoundService final : public SoundService {
public:
    // UI thread. Loads and opens nothing yet: the output is started, and a stream opened, by the
    // first play request; with no output to be had every request is played silently.
    DeviceSoundService();  // on the system's output
    explicit DeviceSoundService(std::unique_ptr<AudioOutput> output);
    // UI thread. Closes the streams, which ends their audio threads, then releases the sound.
    ~DeviceSoundService() override;

    DeviceSoundService(const DeviceSoundService&) = delete;
    DeviceSoundService& operator=(const DeviceSoundService&) = delete;

    // It returns false when the sound cannot be played (malformed, beyond the limits, missing,
    // unsupported); the sound that played has ended all the same. With no output every request
    // returns true.
    bool playImage(std::span<const std::uint8_t> image, Repeat repeat) override;
    // Reads the named WAV file whole (a regular file within the sound limits) and plays it.
    bool playFile(const std::string& fileName, Repeat repeat) override;
    // When it returns, nothing reads the old sound any more: the stream renders a fade of a few
    // milliseconds from the frame heard (a copy of it) and then silence, and closes on the closer's
    // thread once that has been heard; through a sound server that cannot drop its queue it
    // renders silence at once and closes.
    void stop() override;
    // A switch that keeps the position always crossfades in the stream that plays, also through a
    // sound server (where it is heard after the server's queue unless the output drops that).
    bool play(std::span<const std::uint8_t> image, const PlayOptions& options) override;
    void setGain(float gain) override;
    void setBandSolo(std::optional<FrequencyBand> band) override;

    // UI thread. Whether a stream plays the current sound: only while a sound has been handed to
    // it and, for a sound played once or stopped with a fade, until it has been heard to its end.
    bool hasDevice() const;
    // Any thread. Streams open: the current sound's, for a while after a switch through a sound
    // server the one that fades out the sound it replaced, and those still closing.
    int openDevices() const;
    // UI thread. The stream's frame rate once a stream has been opened, or 0.
    int outputRate() const;
    // UI thread. Whether a sound has been handed to a callback and no request has ended it since
    // (a sound played once counts until the next request).
    bool isPlaying() const;
    // Any thread. Whether a long sound is being converted aside (see play()).
    bool isConverting() const;
    // Any thread. Seconds into the sound that plays, of the frame heard about now (the frames the
    // stream is handed next, less what the output holds ahead of them; a loop starts again at 0
    // on each repeat); negative when nothing plays: before the first sound, after a stop or a
    // request that cannot be played, and once a sound played once is over.
    double playedSeconds() const override { return playedSeconds_.load(std::memory_order_relaxed); }
    // Any thread. Frames the callbacks have rendered while a sound was handed to them.
    std::uint64_t framesPlayed() const { return framesPlayed_.load(std::memory_order_relaxed); }
    // Any thread. Calls of the callbacks, whether or not a sound was handed to them.
    std::uint64_t callbacks() const { return callbacks_.load(std::memory_order_relaxed); }

private:
    struct Playback;

    // Audio thread, with the stream's lock held.
    static void render(void* stream, std::span<float> out) noexcept;
    // Closer thread: gives up the streams whose callback reported that their sound has been heard.
    void closeEndedSounds();
    // UI thread, with streamsMutex_ held.
    bool outputReady();
    std::unique_ptr<PlayingStream> openStream();
    void giveUp(std::unique_ptr<PlayingStream>& stream);
    void stopLocked();
    // With the stream's lock held: drops what the output holds and has the renderer go back to the
    // frame heard (see SoundRenderer::dropQueued()).
    static void dropQueued(PlayingStream& playing);
    bool play(std::unique_lock<std::mutex>& lock, std::span<const std::uint8_t> image, const PlayOptions& options);
    // With streamsMutex_ held (the UI thread, or the converter's): plays a prepared sound. `source`
    // prepares it again if the first stream runs at another rate; `request` is dropped if a newer
    // one comes meanwhile.
    bool startPlayback(std::unique_lock<std::mutex>& lock, std::unique_ptr<Playback> next, const PlayOptions& options,
                       const DecodedSound* source, std::uint64_t request);
    // With streamsMutex_ held: has `decoded` converted to `rate` on the converter's thread, to be
    // played as `options` say unless a newer request comes first.
    void convertAside(std::uint64_t request, DecodedSound decoded, std::uint32_t rate, const PlayOptions& options,
                      bool keepSource);
    // Converter thread: a sound converted aside is ready.
    void deliverConverted(std::uint64_t request, ConvertedSound converted);
    std::unique_ptr<PlayingStream> openStreamOnceClosed(std::unique_lock<std::mutex>& lock);
    std::unique_ptr<Playback> prepare(DecodedSound decoded, bool loop, std::uint32_t rate) const;
    void letCurrentFadeOut();
    void handOver(std::unique_ptr<Playback> next, const PlayOptions& options);

    // Destroyed last: its streams are closed before.
    std::unique_ptr<AudioOutput> output_;
    bool outputTried_ = false;
    bool outputReady_ = false;
    // Held by the UI thread for each request and by the closer while it takes ended streams; never
    // taken by a callback, and no stream is closed under it.
    mutable std::mutex streamsMutex_;
    // Under streamsMutex_: the stream of the current sound, and the one fading out the sound it
    // replaced (at most one: a sound replaced before that one has faded is cut under the newer).
    std::unique_ptr<PlayingStream> current_;
    std::unique_ptr<PlayingStream> leaving_;
    // Under streamsMutex_: counts the sounds handed over, so that the closer gives up the current
    // stream only for the sound whose end its callback reported, never for a newer one.
    std::uint64_t handedOver_ = 0;
    std::uint32_t outputRate_ = 0;
    // Under streamsMutex_: the band solo of every stream opened.
    std::optional<FrequencyBand> band_;
    // Under streamsMutex_: the sound handed over last. The current renderer points into it until
    // the next start() or clear().
    std::unique_ptr<Playback> playing_;
    // Under streamsMutex_: counts the play requests; the one a sound converted aside was for, and
    // how that one is played.
    std::uint64_t requests_ = 0;
    PlayOptions convertedOptions_;
    std::atomic<double> playedSeconds_{-1.0};
    std::atomic<std::uint64_t> framesPlayed_{0};
    std::atomic<std::uint64_t> callbacks_{0};
    // Started with the output; ended, after the streams, by the destructor.
    std::unique_ptr<StreamCloser> closer_;
    // Started with the output; ended first by the destructor.
    std::unique_ptr<SoundConverter> converter_;
};

}  // namespace tessary::sound
