// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound service costs: the audio callback's rendering (with the band solo off and on)
// against a plain copy of the same samples, and a play request (decode and convert a 5 s sound)
// against reading its bytes once.
#include "platform/sound/prepared_sound.h"
#include "platform/sound/device_sound_service.h"
#include "platform/sound/sound_render.h"
#include "platform/sound/wav_decoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace tessary::sound;

constexpr std::uint32_t kSeconds = 5;
constexpr std::size_t kBufferFrames = 512;
constexpr std::size_t kRenderedFrames = 10 * 44100;  // 10 s at the device's 44.1 kHz

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Deterministic noise: every byte pattern occurs, nothing the decoder could shortcut.
std::uint32_t nextRandom(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

Bytes wavImage(unsigned tag, unsigned channels, std::uint32_t rate, unsigned blockAlign, unsigned bits,
               const Bytes& extension, const Bytes& data)
{
    Bytes fmt;
    put(fmt, tag, 2);
    put(fmt, channels, 2);
    put(fmt, rate, 4);
    put(fmt, rate * blockAlign, 4);
    put(fmt, blockAlign, 2);
    put(fmt, bits, 2);
    if (!extension.empty()) {
        put(fmt, static_cast<std::uint32_t>(extension.size()), 2);
        fmt.insert(fmt.end(), extension.begin(), extension.end());
    }
    Bytes image = {'R', 'I', 'F', 'F'};
    put(image, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    image.insert(image.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(image, static_cast<std::uint32_t>(fmt.size()), 4);
    image.insert(image.end(), fmt.begin(), fmt.end());
    image.insert(image.end(), {'d', 'a', 't', 'a'});
    put(image, static_cast<std::uint32_t>(data.size()), 4);
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

Bytes pcm16Stereo(std::uint32_t rate)
{
    Bytes data;
    std::uint32_t state = 1;
    for (std::uint32_t i = 0; i < 2 * rate * kSeconds; ++i)
        put(data, nextRandom(state) & 0x3FFF, 2);
    return wavImage(1, 2, rate, 4, 16, {}, data);
}

Bytes imaAdpcmMono(std::uint32_t rate)
{
    constexpr unsigned blockAlign = 1024;
    const std::size_t frames = rate * kSeconds;
    const std::size_t framesPerBlock = 1 + (blockAlign - 4) * 2;
    Bytes data;
    std::uint32_t state = 1;
    for (std::size_t block = 0; block * framesPerBlock < frames; ++block) {
        put(data, 0, 2);
        put(data, nextRandom(state) % 89, 2);
        for (unsigned i = 4; i < blockAlign; ++i)
            data.push_back(static_cast<std::uint8_t>(nextRandom(state)));
    }
    Bytes extension;
    put(extension, framesPerBlock, 2);
    return wavImage(0x11, 1, rate, blockAlign, 4, extension, data);
}

// Rendering 10 s of a looping 5 s sound in device-sized buffers. The counter "cpu_share" is the
// time taken as a share of the 10 s played.
void BM_RenderLoop(benchmark::State& state)
{
    const PreparedSound sound = prepareSound(*decodeWav(pcm16Stereo(44100)), 44100, true);
    std::vector<float> buffer(kBufferFrames * kOutputChannels);
    std::size_t position = 0;
    for (auto _ : state) {
        for (std::size_t done = 0; done < kRenderedFrames; done += kBufferFrames) {
            position = renderSound(sound, position, true, buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["cpu_share"] =
        benchmark::Counter(10.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderLoop)->Unit(benchmark::kMicrosecond);

// The callback's whole rendering of the same 10 s (SoundRenderer), with the band solo off and on:
// what the solo adds while it plays is the difference of the two "cpu_share" counters.
void renderWithSolo(benchmark::State& state, std::optional<FrequencyBand> band)
{
    const PreparedSound sound = prepareSound(*decodeWav(pcm16Stereo(44100)), 44100, true);
    SoundRenderer renderer;
    renderer.setBand(band, 44100);
    renderer.start(&sound, true, 44100);
    std::vector<float> buffer(kBufferFrames * kOutputChannels);
    for (auto _ : state) {
        for (std::size_t done = 0; done < kRenderedFrames; done += kBufferFrames) {
            renderer.render(buffer);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["cpu_share"] =
        benchmark::Counter(10.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(renderWithSolo, solo_off, std::nullopt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(renderWithSolo, solo_1k_to_2k, FrequencyBand{1000, 2000})->Unit(benchmark::kMicrosecond);

// Baseline: the same number of samples copied from one block, buffer by buffer.
void BM_CopyBaseline(benchmark::State& state)
{
    std::vector<float> source(kRenderedFrames * kOutputChannels, 0.25f);
    std::vector<float> buffer(kBufferFrames * kOutputChannels);
    for (auto _ : state) {
        for (std::size_t done = 0; done + kBufferFrames <= kRenderedFrames; done += kBufferFrames) {
            std::memcpy(buffer.data(), source.data() + done * kOutputChannels, buffer.size() * sizeof(float));
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["cpu_share"] =
        benchmark::Counter(10.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMicrosecond);

// A play request's work: decode a 5 s WAV image and convert it to the device's rate.
void prepareRequest(benchmark::State& state, const Bytes& image, std::uint32_t deviceRate)
{
    for (auto _ : state) {
        auto decoded = decodeWav(image);
        PreparedSound sound = prepareSound(std::move(*decoded), deviceRate, true);
        benchmark::DoNotOptimize(sound.samples.data());
    }
}
BENCHMARK_CAPTURE(prepareRequest, pcm16_stereo_44k1_to_44k1, pcm16Stereo(44100), 44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(prepareRequest, pcm16_stereo_44k1_to_48k, pcm16Stereo(44100), 48000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(prepareRequest, pcm16_stereo_48k_to_44k1, pcm16Stereo(48000), 44100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(prepareRequest, ima_adpcm_mono_22k05_to_44k1, imaAdpcmMono(22050), 44100)
    ->Unit(benchmark::kMillisecond);

// Baseline for the requests: one pass over the 5 s image's bytes.
void BM_ReadImageBaseline(benchmark::State& state)
{
    const Bytes image = pcm16Stereo(44100);
    for (auto _ : state) {
        Bytes copy(image);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ReadImageBaseline)->Unit(benchmark::kMillisecond);

// The whole request through the service on SDL's dummy device, hand-over to the callback included.
void BM_ServiceRequest(benchmark::State& state)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    DeviceSoundService service;
    const Bytes image = pcm16Stereo(44100);
    for (auto _ : state)
        service.playImage(image, Repeat::Loop);
    if (!service.hasDevice())
        state.SkipWithError("no audio device");
}
BENCHMARK(BM_ServiceRequest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
