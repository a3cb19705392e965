// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_audio_output.h"

#include "output_latency.h"
#include "prepared_sound.h"
#include "sdl_audio_library.h"

#include <cstdlib>
#include <cstring>

namespace tessary::sound {

namespace {

// About 12 ms at 44.1 kHz: a request is heard promptly and a stop leaves little behind (SDL lets
// two buffers drain before it closes a device).
constexpr Uint16 kBufferFrames = 512;

bool isDriver(const char* driver, const char* name)
{
    return driver != nullptr && std::strcmp(driver, name) == 0;
}

class SdlStream final : public AudioStream {
public:
    SdlStream(const SdlAudioLibrary& sdl, RenderCallback callback, void* user)
        : sdl_(sdl), callback_(callback), user_(user)
    {
    }
    ~SdlStream() override
    {
        // Returns once the audio thread has ended.
        if (device_ != 0)
            sdl_.closeAudioDevice(device_);
    }

    void lock() override { sdl_.lockAudioDevice(device_); }
    void unlock() override { sdl_.unlockAudioDevice(device_); }
    void start() override { sdl_.pauseAudioDevice(device_, 0); }

    // Audio thread: SDL's callback, with the device lock held. SDL hands out buffers aligned for any
    // sample type, in the float format asked for.
    static void fill(void* self, std::uint8_t* stream, int length) noexcept
    {
        const auto& me = *static_cast<SdlStream*>(self);
        me.callback_(me.user_, {reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
    }

    SDL_AudioDeviceID device_ = 0;

private:
    const SdlAudioLibrary& sdl_;
    RenderCallback callback_;
    void* user_;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput()
{
    if (ready_)
        sdl_->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::available()
{
    if (!tried_) {
        tried_ = true;
        sdl_ = std::make_unique<SdlAudioLibrary>();
        if (!sdl_->load())
            return false;
        // SDL would otherwise catch SIGINT and SIGTERM from here on and turn them into quit events
        // that this program never reads: the program could then no longer be ended by them.
        sdl_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ready_ = sdl_->initSubSystem(SDL_INIT_AUDIO) == 0;
        if (ready_) {
            const char* driver = sdl_->currentAudioDriver();
            mixesStreams_ = isDriver(driver, "pulseaudio") || isDriver(driver, "pipewire");
            takesPulseLatency_ = isDriver(driver, "pulseaudio");
        }
    }
    return ready_;
}

void SdlAudioOutput::threadEnds()
{
    // SDL keeps a thread's last error, and whatever else it stores per thread, until it is told
    // that a thread it did not start ends.
    if (ready_ && sdl_->cleanUpThread != nullptr)
        sdl_->cleanUpThread();
}

std::unique_ptr<AudioStream> SdlAudioOutput::open(std::uint32_t rate, RenderCallback callback, void* user,
                                                  StreamFormat& format)
{
    auto stream = std::make_unique<SdlStream>(*sdl_, callback, user);
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(rate);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlStream::fill;
    wanted.userdata = stream.get();
    SDL_AudioSpec obtained{};
    // Only the rate may differ: sounds are converted to it once, when prepared. SDL converts the
    // sample format and channel count on the fly if the hardware wants others, without state
    // across buffers, so a loop stays seamless either way. The device starts paused.
    stream->device_ = sdl_->openAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (stream->device_ == 0)
        return nullptr;
    // What PulseAudio's library takes from its environment, where the program or its user set it.
    const std::uint32_t latency = pulseLatencyMilliseconds(std::getenv("PULSE_LATENCY_MSEC"));
    format = outputLatency({static_cast<std::uint32_t>(obtained.freq), obtained.samples, latency, takesPulseLatency_});
    return stream;
}

}  // namespace tessary::sound
