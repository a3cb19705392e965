// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Streams of a PulseAudio server (or PipeWire's PulseAudio service), through its client library.
#pragma once

#include "audio_output.h"

#include <memory>

struct pa_context;
struct pa_threaded_mainloop;

namespace tessary::sound {

struct PulseLibrary;

// A server holds a long queue of each stream, so that the client is woken a few times a second;
// a stream that changes its sound drops what the server holds of the old one (pa_stream_flush),
// so the new sound, or the silence of a stop, is heard at once all the same. One stream plays at a
// time and crossfades in place. The library is loaded, and the server connected, by the first
// call of available(); with no library or no server there is no output.
class PulseAudioOutput final : public AudioOutput {
public:
    PulseAudioOutput();
    // Every stream opened on it must have been closed.
    ~PulseAudioOutput() override;

    bool available() override;
    bool mixesStreams() const override { return false; }
    std::unique_ptr<AudioStream> open(std::uint32_t rate, RenderCallback callback, void* user,
                                      StreamFormat& format) override;

private:
    bool connect();
    void disconnect();
    static void onContextStateChange(pa_context* context, void* output);

    std::unique_ptr<PulseLibrary> pulse_;
    bool tried_ = false;
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace tessary::sound
