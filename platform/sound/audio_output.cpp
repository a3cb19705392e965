// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_output.h"

#include "pulse_audio_output.h"
#include "sdl_audio_output.h"

#include <cstdlib>
#include <cstring>

namespace tessary::sound {

namespace {

// The first of two outputs that is available when first asked, for good.
class PreferredOutput final : public AudioOutput {
public:
    PreferredOutput(std::unique_ptr<AudioOutput> preferred, std::unique_ptr<AudioOutput> otherwise)
        : preferred_(std::move(preferred)), otherwise_(std::move(otherwise))
    {
    }

    bool available() override
    {
        if (!tried_) {
            tried_ = true;
            if (preferred_ != nullptr && preferred_->available())
                chosen_ = preferred_.get();
            else if (otherwise_->available())
                chosen_ = otherwise_.get();
        }
        return chosen_ != nullptr;
    }
    bool mixesStreams() const override { return chosen_->mixesStreams(); }
    std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                      StreamFormat& format) override
    {
        return chosen_->open(rate, callback, user, format);
    }
    void threadEnds() override
    {
        if (chosen_ != nullptr)
            chosen_->threadEnds();
    }

private:
    std::unique_ptr<AudioOutput> preferred_;
    std::unique_ptr<AudioOutput> otherwise_;
    bool tried_ = false;
    AudioOutput* chosen_ = nullptr;
};

// Whether the user has asked SDL for a driver of its own: a device, a file, or none.
bool sdlDriverChosen()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && *driver != '\0' && std::strcmp(driver, "pulseaudio") != 0
           && std::strcmp(driver, "pipewire") != 0;
}

}  // namespace

std::unique_ptr<AudioOutput> systemAudioOutput()
{
    std::unique_ptr<AudioOutput> server;
    if (!sdlDriverChosen())
        server = std::make_unique<PulseAudioOutput>();
    return std::make_unique<PreferredOutput>(std::move(server), std::make_unique<SdlAudioOutput>());
}

}  // namespace tessary::sound
