// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Streams on SDL2's audio devices.
#pragma once

#include "audio_output.h"

#include <memory>

namespace tessary::sound {

struct SdlAudioLibrary;

// Each stream is an SDL audio device of its own. SDL is loaded, and its audio started, by the first
// call of available(); with no SDL, or no driver SDL can start, there is no output.
class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    // Every stream opened on it must have been closed.
    ~SdlAudioOutput() override;

    bool available() override;
    bool mixesStreams() const override { return mixesStreams_; }
    std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                      StreamFormat& format) override;
    void threadEnds() override;

private:
    std::unique_ptr<SdlAudioLibrary> sdl_;
    bool tried_ = false;
    bool ready_ = false;
    bool mixesStreams_ = false;
    // Only PulseAudio's own driver hands PulseAudio's latency variable to its server.
    bool takesPulseLatency_ = false;
};

}  // namespace tessary::sound
