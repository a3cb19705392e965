// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound service's sample-rate converter (libsoxr at high quality): stop-band rejection on swept
// sines, THD+N of the 440 Hz reference tone at 44.1 to 48 kHz, the loop's seam, and the time to
// convert a 5 s stereo sound (median of the runs).
// Run: build/bench/bench/sound/resampler_quality (configure and build with the bench preset)
#include "platform/sound/resampler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <span>
#include <vector>

namespace {

using namespace tessary::sound;
using Converter = void (*)(std::span<const float>, int, std::span<float>, bool);

struct NamedConverter {
    const char* name;
    Converter convert;
};

const NamedConverter kConverters[] = {
    {"libsoxr HQ", &resample},
};

std::vector<float> converted(Converter convert, const std::vector<float>& source, int channels, std::uint32_t from,
                             std::uint32_t to, bool periodic)
{
    const std::size_t frames = source.size() / static_cast<std::size_t>(channels);
    const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(frames) * to / from));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    convert(source, channels, out, periodic);
    return out;
}

double rms(std::span<const float> samples)
{
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// A linear sweep from `low` to `high` Hz over 2 s at `from`, faded in and out over 20 ms so that
// its ends add no broadband energy of their own. Everything in it lies above the output's
// Nyquist frequency, so whatever the conversion lets through is aliasing.
double stopBandRejection(Converter convert, std::uint32_t from, std::uint32_t to, double low, double high)
{
    const std::size_t frames = 2 * from;
    const std::size_t fade = from / 50;
    std::vector<float> sweep(frames);
    const double duration = static_cast<double>(frames) / from;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / from;
        const double phase = 2 * std::numbers::pi * (low * t + (high - low) * t * t / (2 * duration));
        const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
        const double window = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        sweep[i] = static_cast<float>(0.5 * window * std::sin(phase));
    }
    const auto out = converted(convert, sweep, 1, from, to, false);
    // Both sides carry the same stretch of time, so their RMS compare directly.
    return decibels(rms(out) / rms(sweep));
}

// The reference tone (440 Hz at its level in the demo files, 0.142 of full scale) as a 1 s loop:
// whole periods at both rates. THD+N is what remains after the best-fitting 440 Hz sinusoid
// (and any offset) is taken out, against that sinusoid.
struct ToneFigures {
    double thdPlusNoise;  // dB
    double seam;          // |last - first| over the largest step between neighbours inside
};

ToneFigures referenceTone(Converter convert)
{
    constexpr std::uint32_t from = 44100;
    constexpr std::uint32_t to = 48000;
    constexpr double frequency = 440.0;
    constexpr double amplitude = 0.142;
    std::vector<float> tone(from);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / from + 0.3));
    const auto out = converted(convert, tone, 1, from, to, true);

    double sine = 0, cosine = 0, mean = 0;
    const double n = static_cast<double>(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / to;
        sine += out[i] * std::sin(phase);
        cosine += out[i] * std::cos(phase);
        mean += out[i];
    }
    sine *= 2 / n, cosine *= 2 / n, mean /= n;
    double residual = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / to;
        const double error = out[i] - (mean + sine * std::sin(phase) + cosine * std::cos(phase));
        residual += error * error;
    }
    const double fundamental = std::hypot(sine, cosine) / std::sqrt(2.0);

    double largestStep = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, static_cast<double>(std::abs(out[i] - out[i - 1])));
    return {decibels(std::sqrt(residual / n) / fundamental), std::abs(out.front() - out.back()) / largestStep};
}

// 5 s of stereo noise, 44.1 kHz to 48 kHz as a loop; median wall time of interleaved runs.
std::vector<double> conversionTimes(int runs)
{
    std::vector<float> noise(2 * 5 * 44100);
    std::uint32_t state = 1;
    for (float& s : noise) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(static_cast<double>(state >> 8) / (1u << 24) - 0.5);
    }
    std::vector<std::vector<double>> times(std::size(kConverters));
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < std::size(kConverters); ++c) {
            const auto start = std::chrono::steady_clock::now();
            const auto out = converted(kConverters[c].convert, noise, 2, 44100, 48000, true);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times[c].push_back(took.count() + 0 * out[0]);
        }
    }
    std::vector<double> medians;
    for (auto& t : times) {
        std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

}  // namespace

int main()
{
    const auto times = conversionTimes(15);
    // Aliasing: sweeps over everything above the output's Nyquist frequency (transition band
    // included), and over the stop band proper of both filters.
    std::printf("%-11s %13s %13s %13s %12s %6s %8s\n", "converter", "22-24k 48>44", "22-48k 96>44", "26-48k 96>44",
                "THD+N 440Hz", "seam", "5 s ms");
    for (std::size_t c = 0; c < std::size(kConverters); ++c) {
        const Converter convert = kConverters[c].convert;
        const ToneFigures tone = referenceTone(convert);
        std::printf("%-11s %10.1f dB %10.1f dB %10.1f dB %9.1f dB %6.3f %8.2f\n", kConverters[c].name,
                    stopBandRejection(convert, 48000, 44100, 22050, 24000),
                    stopBandRejection(convert, 96000, 44100, 22050, 48000),
                    stopBandRejection(convert, 96000, 44100, 26000, 48000), tone.thdPlusNoise, tone.seam, times[c]);
    }
    if (times.size() > 1)
        std::printf("time %s / %s: %.2fx\n", kConverters[0].name, kConverters[1].name, times[0] / times[1]);
}
