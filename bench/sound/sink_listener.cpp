// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sink_listener.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tessary::bench {

namespace {

// Quieter than any demo sound's first crossfaded frame; a sink playing nothing gives zeros.
constexpr float kSoundThreshold = 1e-4f;

// Plain integer ticks of the steady clock, so that the audio callback and the caller can exchange
// times through atomics.
std::int64_t nowTicks()
{
    return SinkListener::Clock::now().time_since_epoch().count();
}

double millisecondsBetween(std::int64_t from, std::int64_t to)
{
    return std::chrono::duration<double, std::milli>(SinkListener::Clock::duration(to - from)).count();
}

}  // namespace

SinkListener::SinkListener()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    const char* monitor = nullptr;
    // The match skips the first letter to accept either case of it; if several names match, the
    // last one wins.
    for (int i = 0, n = SDL_GetNumAudioDevices(1); i < n; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        if (name != nullptr && std::strstr(name, "onitor") != nullptr)
            monitor = name;
    }
    if (monitor == nullptr)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 64;  // about 1 ms: the resolution of the times
    wanted.callback = &SinkListener::listen;
    wanted.userdata = this;
    // The program's PulseAudio latency would make the recording come in buffers of that length.
    const char* latency = std::getenv("PULSE_LATENCY_MSEC");
    // Copied before the variable is removed, since unsetenv may invalidate the pointer getenv
    // returned.
    const std::string saved = latency != nullptr ? latency : "";
    ::unsetenv("PULSE_LATENCY_MSEC");
    SDL_AudioSpec obtained{};
    // With no changes allowed, SDL converts to the wanted format, so listen() can read its bytes
    // as floats.
    device_ = SDL_OpenAudioDevice(monitor, 1, &wanted, &obtained, 0);
    if (latency != nullptr)
        ::setenv("PULSE_LATENCY_MSEC", saved.c_str(), 1);
    // SDL opens devices paused; no buffer arrives before this call.
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

SinkListener::~SinkListener()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SinkListener::mark()
{
    firstSound_.store(0);
    markedAt_.store(nowTicks());
}

// Empty while no loud buffer has come since mark(); zero stands for that.
std::optional<double> SinkListener::firstSoundSinceMark() const
{
    const std::int64_t first = firstSound_.load();
    if (first == 0)
        return std::nullopt;
    return millisecondsBetween(markedAt_.load(), first);
}

// Gives 0 when nothing was heard after start; a last loud buffer 40 ms after it gives 40.
double SinkListener::lastSoundSince(Clock::time_point start) const
{
    const std::int64_t last = lastSound_.load();
    const std::int64_t from = start.time_since_epoch().count();
    return last > from ? millisecondsBetween(from, last) : 0.0;
}

// Runs on SDL's audio thread. A time is that of the buffer's arrival, not of the loud sample
// within it.
void SinkListener::listen(void* listener, std::uint8_t* stream, int length) noexcept
{
    auto& self = *static_cast<SinkListener*>(listener);
    self.buffersCaptured_.fetch_add(1);
    const auto* samples = reinterpret_cast<const float*>(stream);
    float peak = 0.0f;
    // The length is in bytes: 64 stereo frames are 512 bytes, or 128 floats, and both channels
    // count towards the peak.
    for (int i = 0; i < length / static_cast<int>(sizeof(float)); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    if (peak < kSoundThreshold)
        return;
    const std::int64_t now = nowTicks();
    self.lastSound_.store(now);
    const std::int64_t marked = self.markedAt_.load();
    // The exchange succeeds only while firstSound_ is still zero, so later loud buffers leave the
    // first time in place until the next mark().
    std::int64_t none = 0;
    if (marked != 0 && now > marked)
        self.firstSound_.compare_exchange_strong(none, now);
}

}  // namespace tessary::bench
