// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_sound_service.h"

#include "data/errors.h"
#include "prepared_sound.h"
#include "sound_file.h"
#include "sound_render.h"
#include "wav_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>

namespace tessary::sound {

namespace {

// CD rate: what most WAV files carry, so that they usually play without conversion. A device
// that cannot run at it gets its own rate and the sounds are converted to that.
constexpr int kRequestedRate = 44100;
// About 12 ms at 44.1 kHz: a request is heard promptly and the stop leaves little behind.
constexpr Uint16 kBufferFrames = 512;
// The latency asked of a PulseAudio server. SDL's PulseAudio driver asks for one device buffer of
// latency (12 ms), and the server then asks for more sound every quarter of that: the audio thread
// wakes and talks to the server some 200 times a second. Fewer wake-ups need a longer latency, and
// the latency is what bounds it: the server first plays what it holds of a sound that another
// replaces, so a demo clicked while another plays is heard up to this much later, on top of the
// click's own work (some 20 ms). 40 ms keeps that within 50 ms. (A stop is not delayed by it:
// closing the device drops what the server holds.) PulseAudio's client library takes it from its
// environment variable, which a user may set instead.
constexpr const char* kPulseLatencyVariable = "PULSE_LATENCY_MSEC";
constexpr const char* kPulseLatencyMilliseconds = "40";
// Silence the callback renders after a sound played once before the device is closed, beyond the
// server's latency: the sound is played to its end before the device goes.
constexpr std::uint64_t kTailMarginMilliseconds = 50;

// The latency in effect for a PulseAudio server, ours or the user's.
std::uint64_t pulseLatencyMilliseconds()
{
    const char* value = std::getenv(kPulseLatencyVariable);
    const long milliseconds = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
    return milliseconds > 0 ? static_cast<std::uint64_t>(std::min(milliseconds, 10000L)) : 0;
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

SdlSoundService::SdlSoundService() = default;

SdlSoundService::~SdlSoundService()
{
    if (closer_.joinable()) {
        closerQuits_.store(true);
        closerWake_.fetch_add(1);
        closerWake_.notify_one();
        closer_.join();
    }
    closeDevice();
    if (audioReady_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundService::hasDevice() const
{
    const std::lock_guard lock(deviceMutex_);
    return device_ != 0;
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
    closeDevice();
    // With the device closed the audio thread has ended: nothing reads the sound any more.
    playing_.reset();
}

bool SdlSoundService::play(std::span<const std::uint8_t> image, bool loop)
{
    if (!openAudio())
        return true;
    // Prepared before a closed device is opened, for the rate it had or, the first time, the rate
    // it is asked for: a device runs from the moment it opens, and while it has no sound it sends
    // silence ahead of the sound to the sound server.
    const bool opening = device_ == 0;
    const std::uint32_t rate = static_cast<std::uint32_t>(outputRate_ != 0 ? outputRate_ : kRequestedRate);
    std::unique_ptr<Playback> next = prepare(image, loop, rate);
    if (next && opening) {
        if (!openDevice())
            return true;
        if (static_cast<std::uint32_t>(outputRate_) != rate)
            next = prepare(image, loop, static_cast<std::uint32_t>(outputRate_));
    }
    if (!next) {
        stopLocked();
        return false;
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
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Set once, before SDL starts its threads, and never changed: the environment is not safe to
        // change while other threads may read it. A user's own value is kept.
        ::setenv(kPulseLatencyVariable, kPulseLatencyMilliseconds, 0);
        audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioReady_)
            closer_ = std::thread([this] { closeEndedSounds(); });
    }
    return audioReady_;
}

bool SdlSoundService::openDevice()
{
    SDL_AudioSpec wanted{};
    // Once a device has been had, the same rate again: sounds are converted to it.
    wanted.freq = outputRate_ != 0 ? outputRate_ : kRequestedRate;  // as play() expects
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundService::fillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ: sounds are converted to it once, when prepared. SDL converts the
    // sample format and channel count on the fly if the hardware wants others, without state
    // across buffers, so a loop stays seamless either way. The device starts paused; handOver()
    // starts it at once.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        return false;
    outputRate_ = obtained.freq;
    // What SDL and the server may hold of a sound after its last frame: the server's latency (only
    // PulseAudio's library reads it; other drivers hold a few device buffers) and two buffers.
    const std::uint64_t tailMilliseconds = pulseLatencyMilliseconds() + kTailMarginMilliseconds;
    tailFrames_ = static_cast<std::uint64_t>(obtained.freq) * tailMilliseconds / 1000 + 2u * obtained.samples;
    return true;
}

void SdlSoundService::closeDevice()
{
    if (device_ == 0)
        return;
    // Returns once the audio thread has ended.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // The next device starts from silence: nothing to fade from.
    renderer_.clear();
    playedSeconds_.store(-1.0, std::memory_order_relaxed);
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

void SdlSoundService::handOver(std::unique_ptr<Playback> next)
{
    // SDL holds the device lock for the whole of each callback, so while we hold it the renderer
    // is ours. start() copies the few frames the old sound still fades out with: once the lock is
    // released no callback reads the old sound, and it can go. The lock is held for a copy of a
    // few kilobytes, so the audio thread is kept waiting for microseconds at most.
    SDL_LockAudioDevice(device_);
    renderer_.start(&next->sound, next->loop, static_cast<std::uint32_t>(outputRate_));
    renderedSound_ = ++handedOver_;
    silenceAfterEnd_ = 0;
    playedSeconds_.store(0.0, std::memory_order_relaxed);
    SDL_UnlockAudioDevice(device_);
    std::unique_ptr<Playback> previous = std::exchange(playing_, std::move(next));
    // A device just opened starts now; for one that runs this changes nothing.
    SDL_PauseAudioDevice(device_, 0);
}  // the previous sound is released here, on the UI thread

void SdlSoundService::fillBuffer(void* service, std::uint8_t* stream, int length) noexcept
{
    auto& self = *static_cast<SdlSoundService*>(service);
    self.callbacks_.fetch_add(1, std::memory_order_relaxed);
    // SDL hands out buffers aligned for any sample type, in the float format asked for.
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    // The position of the first frame of this buffer: the one the device plays next.
    self.playedSeconds_.store(self.renderer_.playedSeconds(), std::memory_order_relaxed);
    self.renderer_.render(out);
    const std::size_t frames = out.size() / kOutputChannels;
    if (self.renderer_.hasSound())
        self.framesPlayed_.fetch_add(frames, std::memory_order_relaxed);
    // A sound played once is reported once its last frames have left the sound server too: the
    // silence rendered after it has pushed them out. The report is a store and a wake-up, nothing
    // that waits.
    if (self.renderer_.isOver() && self.silenceAfterEnd_ < self.tailFrames_) {
        self.silenceAfterEnd_ += frames;
        if (self.silenceAfterEnd_ >= self.tailFrames_) {
            self.endedSound_.store(self.renderedSound_);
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
        // A request made since the end was reported has handed over a newer sound, or closed the
        // device itself: then the device is not the closer's to close.
        if (device_ != 0 && endedSound_.load() == handedOver_)
            closeDevice();
    }
}

}  // namespace tessary::sound
