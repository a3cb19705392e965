// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_sound_service.h"

#include "data/errors.h"
#include "prepared_sound.h"
#include "sdl_audio_library.h"
#include "sound_file.h"
#include "sound_render.h"
#include "wav_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace tessary::sound {

namespace {

// CD rate: what most WAV files carry, so that they usually play without conversion. A device
// that cannot run at it gets its own rate and the sounds are converted to that.
constexpr int kRequestedRate = 44100;
// About 12 ms at 44.1 kHz: a request is heard promptly and a stop leaves little behind (SDL lets
// two buffers drain before it closes a device).
constexpr Uint16 kBufferFrames = 512;
// The latency asked of a PulseAudio server. SDL's PulseAudio driver asks for one device buffer of
// latency, and the server then asks for more sound every quarter of that: with 12 ms the audio
// thread wakes and talks to the server some 200 times a second, for about 1 % of a core. A longer
// queue lets it wake only as its buffers are played, and would make a new sound wait behind the
// old one's; but through a server a new sound gets a device of its own and starts at once, and a
// stop closes the device, which drops what the server holds. The queue is heard only at a sound's
// end and as the time a replaced sound goes on under the new one before it fades. PulseAudio's
// client library takes the latency from its environment variable, which a user may set instead.
constexpr const char* kPulseLatencyVariable = "PULSE_LATENCY_MSEC";
constexpr const char* kPulseLatencyMilliseconds = "200";
// Silence the callback renders after a sound played once before the device is closed, beyond the
// server's latency: the sound is played to its end before the device goes.
constexpr std::uint64_t kTailMarginMilliseconds = 50;
// Replaces a renderer's sound count while its device fades out a replaced sound.
constexpr std::uint64_t kFadingOut = ~std::uint64_t{0};

// The latency in effect for a PulseAudio server, ours or the user's.
std::uint64_t pulseLatencyMilliseconds()
{
    const char* value = std::getenv(kPulseLatencyVariable);
    const long milliseconds = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
    return milliseconds > 0 ? static_cast<std::uint64_t>(std::min(milliseconds, 10000L)) : 0;
}

// Drivers that hand the sound to a sound server, which queues it and mixes the devices' streams.
bool playsThroughServer(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "pulseaudio") == 0 || std::strcmp(driver, "pipewire") == 0);
}

std::span<const std::uint8_t> bytesOf(const WholeFile& file)
{
    return {reinterpret_cast<const std::uint8_t*>(file.bytes.get()), file.size};
}

}  // namespace

struct SdlSoundService::Playback {
    PreparedSound sound;
    bool loop = true;
};

// One open audio device and what its callback plays.
struct SdlSoundService::Output {
    SdlSoundService* service = nullptr;
    std::uint32_t device = 0;
    // Audio thread under the device lock; UI thread and closer under that lock or with the device
    // closed.
    SoundRenderer renderer;
    std::uint64_t renderedSound = 0;  // the handedOver_ count of the renderer's sound, or kFadingOut
    std::uint64_t silenceAfterEnd = 0;  // frames rendered since it was over
    // Frames of silence the callback renders after its sound has ended before it reports the end:
    // by then what the sound server holds of the sound has been played.
    std::uint64_t tailFrames = 0;
    // Rendered frames waiting ahead of the next one to render: what the server holds, about.
    std::size_t queuedFrames = 0;
    bool isCurrent = true;  // plays the current sound; false once it fades out a replaced one
    // Audio thread to closer: the count of the sound that has been heard to its end.
    std::atomic<std::uint64_t> endedSound{0};
};

SdlSoundService::SdlSoundService() = default;

SdlSoundService::~SdlSoundService()
{
    if (closer_.joinable()) {
        closerQuits_.store(true);
        closerWake_.fetch_add(1);
        closerWake_.notify_one();
        closer_.join();
    }
    const std::lock_guard lock(deviceMutex_);
    stopLocked();
    if (audioReady_)
        sdl_->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundService::hasDevice() const
{
    const std::lock_guard lock(deviceMutex_);
    return current_ != nullptr;
}

int SdlSoundService::openDevices() const
{
    const std::lock_guard lock(deviceMutex_);
    return (current_ ? 1 : 0) + (leaving_ ? 1 : 0);
}

bool SdlSoundService::sndPlaySound(const void* sound, std::size_t length, unsigned flags)
{
    const bool loop = (flags & SND_LOOP) != 0;
    if (flags & SND_MEMORY) {
        if (sound != nullptr && length > 0)
            return playImage({static_cast<const std::uint8_t*>(sound), length}, loop);
    } else if (sound != nullptr && *static_cast<const char*>(sound) != '\0') {
        return playFile(static_cast<const char*>(sound), loop);
    }
    stop();
    return true;
}

bool SdlSoundService::playImage(std::span<const std::uint8_t> image, bool loop)
{
    const std::lock_guard lock(deviceMutex_);
    return play(image, loop);
}

bool SdlSoundService::playFile(const std::string& fileName, bool loop)
{
    std::optional<WholeFile> file;
    try {
        FileByteSource source(fileName);
        if (source.isOpen())
            file = readSoundFile(source);
    } catch (const Error&) {
        // What cannot be read cannot be played; the request is refused below like any other.
    }
    const std::lock_guard lock(deviceMutex_);
    if (!file) {
        if (!openAudio())
            return true;
        stopLocked();
        return false;
    }
    return play(bytesOf(*file), loop);
}

void SdlSoundService::stop()
{
    const std::lock_guard lock(deviceMutex_);
    stopLocked();
}

void SdlSoundService::stopLocked()
{
    closeOutput(leaving_);
    closeOutput(current_);
    // With the devices closed their audio threads have ended: nothing reads the sound any more.
    playing_.reset();
}

bool SdlSoundService::play(std::span<const std::uint8_t> image, bool loop)
{
    if (!openAudio())
        return true;
    // Prepared before a device is opened, for the rate the last one had or, the first time, the
    // rate asked for: a device runs from the moment it opens, and while it has no sound it sends
    // silence ahead of the sound to the sound server.
    const std::uint32_t rate = static_cast<std::uint32_t>(outputRate_ != 0 ? outputRate_ : kRequestedRate);
    std::unique_ptr<Playback> next = prepare(image, loop, rate);
    if (!next) {
        stopLocked();
        return false;
    }
    if (current_ == nullptr || deviceForEachSound_) {
        std::unique_ptr<Output> opened = openOutput();
        if (opened == nullptr && current_ == nullptr)
            return true;  // no device to be had: played silently, as with no audio at all
        if (opened != nullptr) {
            if (static_cast<std::uint32_t>(outputRate_) != rate) {
                next = prepare(image, loop, static_cast<std::uint32_t>(outputRate_));
                if (!next) {
                    closeOutput(opened);
                    stopLocked();
                    return false;
                }
            }
            if (current_ != nullptr)
                letCurrentFadeOut();
            current_ = std::move(opened);
        }
        // Else the device that plays could not get a second one: it crossfades in place.
    }
    handOver(std::move(next));
    return true;
}

bool SdlSoundService::openAudio()
{
    if (!audioTried_) {
        audioTried_ = true;
        // SDL would otherwise catch SIGINT and SIGTERM from here on and turn them into quit events
        // that this program never reads: the program could then no longer be ended by them.
        sdl_ = std::make_unique<SdlAudioLibrary>();
        if (!sdl_->load())
            return false;  // no SDL: every request is played silently, as with no device
        sdl_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Set once, before SDL starts its threads, and never changed: the environment is not safe to
        // change while other threads may read it. A user's own value is kept.
        ::setenv(kPulseLatencyVariable, kPulseLatencyMilliseconds, 0);
        audioReady_ = sdl_->initSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioReady_) {
            const char* driver = sdl_->currentAudioDriver();
            deviceForEachSound_ = playsThroughServer(driver);
            pulseLatencyApplies_ = driver != nullptr && std::strcmp(driver, "pulseaudio") == 0;
            closer_ = std::thread([this] { closeEndedSounds(); });
        }
    }
    return audioReady_;
}

std::unique_ptr<SdlSoundService::Output> SdlSoundService::openOutput()
{
    auto output = std::make_unique<Output>();
    output->service = this;
    SDL_AudioSpec wanted{};
    // Once a device has been had, the same rate again: sounds are converted to it.
    wanted.freq = outputRate_ != 0 ? outputRate_ : kRequestedRate;  // as play() expects
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundService::fillBuffer;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // Only the rate may differ: sounds are converted to it once, when prepared. SDL converts the
    // sample format and channel count on the fly if the hardware wants others, without state
    // across buffers, so a loop stays seamless either way. The device starts paused; handOver()
    // starts it at once.
    output->device = sdl_->openAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device == 0)
        return nullptr;
    outputRate_ = obtained.freq;
    // What SDL and the server may hold of a sound after its last frame: the server's latency (only
    // PulseAudio's library reads it; other drivers hold a few device buffers) and two buffers.
    const std::uint64_t tailMilliseconds = pulseLatencyMilliseconds() + kTailMarginMilliseconds;
    output->tailFrames = static_cast<std::uint64_t>(obtained.freq) * tailMilliseconds / 1000 + 2u * obtained.samples;
    // A PulseAudio server keeps about half the latency asked for ahead of what is heard, and SDL a
    // buffer on top (measured at the sink: 106-110 ms at 200 ms, 60 ms at 100). Elsewhere the
    // device's own few buffers are left out, as they always were.
    if (pulseLatencyApplies_)
        output->queuedFrames = static_cast<std::size_t>(obtained.freq) * pulseLatencyMilliseconds() / 2000 + obtained.samples;
    return output;
}

void SdlSoundService::closeOutput(std::unique_ptr<Output>& output)
{
    if (output == nullptr)
        return;
    // Returns once the audio thread has ended.
    sdl_->closeAudioDevice(output->device);
    if (output->isCurrent)
        playedSeconds_.store(-1.0, std::memory_order_relaxed);
    output.reset();
}

std::unique_ptr<SdlSoundService::Playback> SdlSoundService::prepare(std::span<const std::uint8_t> image, bool loop,
                                                                    std::uint32_t rate) const
{
    try {
        std::optional<DecodedSound> decoded = decodeWav(image);
        if (!decoded || decoded->frames() == 0)
            return nullptr;
        auto playback = std::make_unique<Playback>();
        playback->sound = prepareSound(std::move(*decoded), rate, loop);
        playback->loop = loop;
        return playback;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void SdlSoundService::letCurrentFadeOut()
{
    // Only one sound fades out at a time: one that still does was replaced a moment ago and is
    // heard under the sound that replaced it; it ends now, under the newer ones.
    closeOutput(leaving_);
    sdl_->lockAudioDevice(current_->device);
    current_->renderer.fadeOut();  // keeps copies of the frames it fades: playing_ may go
    current_->renderedSound = kFadingOut;
    current_->silenceAfterEnd = 0;
    current_->isCurrent = false;
    sdl_->unlockAudioDevice(current_->device);
    leaving_ = std::move(current_);
}

void SdlSoundService::handOver(std::unique_ptr<Playback> next)
{
    // SDL holds the device lock for the whole of each callback, so while we hold it the renderer
    // is ours. start() copies the few frames the old sound still fades out with: once the lock is
    // released no callback reads the old sound, and it can go. The lock is held for a copy of a
    // few kilobytes, so the audio thread is kept waiting for microseconds at most.
    Output& output = *current_;
    sdl_->lockAudioDevice(output.device);
    output.renderer.start(&next->sound, next->loop, static_cast<std::uint32_t>(outputRate_));
    output.renderedSound = ++handedOver_;
    output.silenceAfterEnd = 0;
    playedSeconds_.store(0.0, std::memory_order_relaxed);
    sdl_->unlockAudioDevice(output.device);
    std::unique_ptr<Playback> previous = std::exchange(playing_, std::move(next));
    // A device just opened starts now; for one that runs this changes nothing.
    sdl_->pauseAudioDevice(output.device, 0);
}  // the previous sound is released here, on the UI thread

void SdlSoundService::fillBuffer(void* userdata, std::uint8_t* stream, int length) noexcept
{
    auto& output = *static_cast<Output*>(userdata);
    SdlSoundService& self = *output.service;
    self.callbacks_.fetch_add(1, std::memory_order_relaxed);
    // SDL hands out buffers aligned for any sample type, in the float format asked for.
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    // The position of the first frame of this buffer: the one the device plays next.
    if (output.isCurrent)
        self.playedSeconds_.store(output.renderer.playedSeconds(output.queuedFrames), std::memory_order_relaxed);
    output.renderer.render(out);
    const std::size_t frames = out.size() / kOutputChannels;
    if (output.isCurrent && output.renderer.hasSound())
        self.framesPlayed_.fetch_add(frames, std::memory_order_relaxed);
    // A sound played once, or the fade-out of a replaced one, is reported once its last frames
    // have left the sound server too: the silence rendered after it has pushed them out. The
    // report is a store and a wake-up, nothing that waits.
    if (output.renderer.isOver() && output.silenceAfterEnd < output.tailFrames) {
        output.silenceAfterEnd += frames;
        if (output.silenceAfterEnd >= output.tailFrames) {
            output.endedSound.store(output.renderedSound);
            self.closerWake_.fetch_add(1);
            self.closerWake_.notify_one();
        }
    }
}

void SdlSoundService::closeEndedSounds()
{
    std::uint32_t seen = 0;
    for (;;) {
        closerWake_.wait(seen);
        seen = closerWake_.load();
        if (closerQuits_.load())
            return;
        const std::lock_guard lock(deviceMutex_);
        if (leaving_ != nullptr && leaving_->endedSound.load() == kFadingOut)
            closeOutput(leaving_);
        // A request made since the end was reported has handed over a newer sound, or closed the
        // device itself: then the device is not the closer's to close.
        if (current_ != nullptr && current_->endedSound.load() == handedOver_)
            closeOutput(current_);
    }
}

}  // namespace tessary::sound
