// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/band_pass.h"

#include "platform/sound/prepared_sound.h"
#include "signal_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tessary::sound {
namespace {

constexpr std::uint32_t kRate = 44100;

// Stereo frames of a sum of tones, each of amplitude `amplitude`.
std::vector<float> tones(std::initializer_list<double> frequencies, std::size_t frames, double amplitude)
{
    std::vector<float> out;
    for (std::size_t i = 0; i < frames; ++i) {
        double sample = 0;
        for (const double frequency : frequencies)
            sample += amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate);
        out.push_back(static_cast<float>(sample));
        out.push_back(static_cast<float>(-sample));
    }
    return out;
}

// Level (dB) of one tone in the left side of stereo frames.
double levelOf(std::span<const float> stereo, double frequency)
{
    return 20 * std::log10(fixtures::toneAmplitude(stereo, frequency, kRate));
}

using fixtures::largestStep;

// A two-tone signal through the solo: the tone inside the band keeps its level within 1 dB, the
// one outside drops by at least 40 dB (an octave beyond an edge: 48 dB by design); a band edge
// at 0 Hz or beyond the Nyquist frequency leaves that side open.
TEST(BandSolo, KeepsTheToneInsideTheBandAndTakesAwayTheOneOutside)
{
    struct Case {
        const char* name;
        FrequencyBand band;
        double inside;
        double outside;
    };
    const Case cases[] = {
        {"an octave, a tone an octave above", {1000, 2000}, 1414, 4000},
        {"an octave, a tone an octave below", {1000, 2000}, 1414, 500},
        {"a third of an octave at 100 Hz", {89.1, 112.2}, 100, 400},
        {"low-pass only", {0, 500}, 250, 1000},
        {"high-pass only", {4000, 30000}, 8000, 2000},
    };
    for (const auto& [name, band, inside, outside] : cases) {
        SCOPED_TRACE(name);
        BandSolo solo;
        solo.set(band, kRate);
        // Two seconds: the narrow band's filter has settled long before the second one.
        std::vector<float> frames = tones({inside, outside}, 2 * kRate, 0.45);
        solo.process(frames);
        const std::span<const float> settled = std::span(frames).last(kRate * kOutputChannels);
        const double reference = 20 * std::log10(0.45);
        // A third of an octave is narrow for two 8th-order edges: its middle lies 1.3 dB down.
        EXPECT_NEAR(levelOf(settled, inside), reference, band.highHz / band.lowHz < 1.5 ? 1.5 : 1.0);
        EXPECT_LT(levelOf(settled, outside), reference - 40);
    }
}

// Switching the solo on, to another band and off moves what is heard by no more than the signal
// moves by itself: each change fades over about 10 ms. A hard switch here would jump by up to 0.9.
TEST(BandSolo, SwitchingOnRetuningAndOffIsNoStep)
{
    const std::vector<float> signal = tones({1414, 4000}, kRate, 0.45);
    const float ownSteps = largestStep(signal);
    struct Case {
        const char* name;
        std::vector<std::optional<FrequencyBand>> changes;  // one every 4410 frames
    };
    const Case cases[] = {
        {"on and off", {FrequencyBand{1000, 2000}, std::nullopt}},
        {"retuned", {FrequencyBand{1000, 2000}, FrequencyBand{3000, 6000}, FrequencyBand{1000, 2000}}},
        {"changed again within a fade", {FrequencyBand{1000, 2000}, std::nullopt}},
    };
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        BandSolo solo;
        std::vector<float> frames = signal;
        const std::size_t gap = name == std::string_view("changed again within a fade") ? 100 : 4410;
        std::size_t at = 0;
        for (const auto& band : changes) {
            solo.process(std::span(frames).subspan(at * kOutputChannels, gap * kOutputChannels));
            solo.set(band, kRate);
            at += gap;
        }
        solo.process(std::span(frames).subspan(at * kOutputChannels));
        EXPECT_LE(largestStep(frames), ownSteps);
    }
}

}  // namespace
}  // namespace tessary::sound
