// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What is heard when a sound is replaced, switched at its position, stopped, given another gain or
// soloed: on an output that holds a queue ahead of what is heard and drops it on a flush (a sound
// server's), and on one that holds nothing.
#include "platform/sound/device_sound_service.h"
#include "platform/sound/sound_render.h"

#include "fake_audio_output.h"
#include "signal_measures.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace tessary::sound {
namespace {

using namespace fixtures;

// Long enough that no stream the test renders closes under it.
constexpr std::uint64_t kTailFrames = 1'000'000;
constexpr std::size_t kBlockFrames = 441;

// A mono 16-bit tone at 44.1 kHz, loud so that a step at a switch would show.
Bytes toneWav(double frequency, double phase, int frames, double amplitude = 0.9)
{
    Bytes samples;
    for (int i = 0; i < frames; ++i)
        putU16(samples, static_cast<unsigned>(std::lround(
                            32767 * amplitude * std::sin(2 * std::numbers::pi * frequency * i / 44100.0 + phase)))
                            & 0xFFFF);
    return pcm16Wav(samples, 1, 44100);
}

// A loop whose every frame carries its own index (frame i reads sign * i / 32768): the index heard
// can be read back.
Bytes indexWav(int frames, int sign)
{
    Bytes samples;
    for (int i = 0; i < frames; ++i)
        putU16(samples, static_cast<unsigned>(sign * i) & 0xFFFF);
    return pcm16Wav(samples, 1, 44100);
}

class SoundSwitchTest : public ::testing::TestWithParam<std::size_t> {
protected:
    // Renders `frames` on the stream opened last, in callbacks of kBlockFrames.
    void run(std::size_t frames) { state->renderLast(frames, kBlockFrames); }
    std::vector<float> heard() { return state->heardLast(); }

    std::shared_ptr<FakeOutputState> state = std::make_shared<FakeOutputState>();
    const std::size_t heldFrames = GetParam();
    DeviceSoundService service{std::make_unique<FakeAudioOutput>(state, false, kTailFrames, heldFrames)};
};

// Whatever the output held of the old sound, what is heard moves at a replace, a switch at the
// position, a change of gain and a stop by no more than the sounds move by themselves: each fades
// from the frame heard. Without the crossfade from there, each switch below would jump by
// about 0.5 to 1.8.
TEST_P(SoundSwitchTest, WhatIsHeardHasNoStepAtAnySwitch)
{
    const Bytes a = toneWav(441, 0, 4400);
    const Bytes b = toneWav(1000, std::numbers::pi / 2, 4410);
    const Bytes c = toneWav(300, -std::numbers::pi / 2, 4410);
    const float ownSteps = 2 * std::numbers::pi * 1000 / 44100 * 0.9;  // the steepest tone's
    struct Case {
        const char* name;
        std::function<void()> switches;
    };
    const Case cases[] = {
        {"replace", [&] { ASSERT_TRUE(service.playImage(b, Repeat::Loop)); }},
        {"replace twice, the second in the crossfade",
         [&] {
             ASSERT_TRUE(service.playImage(b, Repeat::Loop));
             run(kBlockFrames);
             ASSERT_TRUE(service.playImage(c, Repeat::Loop));
         }},
        {"switch at the position", [&] { ASSERT_TRUE(service.play(b, {.keepPosition = true})); }},
        {"by a sound played once", [&] { ASSERT_TRUE(service.playImage(c, Repeat::Once)); }},
        {"gain", [&] { service.setGain(0.1f); }},
        {"stop", [&] { service.stop(); }},
    };
    for (const auto& [name, switches] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(service.playImage(a, Repeat::Loop));
        run(heldFrames + 3 * 1000 + 7);
        switches();
        run(heldFrames + 8 * kBlockFrames);
        const std::vector<float> all = heard();
        EXPECT_LE(largestStep(all), ownSteps * 1.01f);
        service.stop();
    }
}

// A switch at the position takes over at the frame index heard: before and after it the index is
// the same, modulo the loop, and goes on from there.
TEST_P(SoundSwitchTest, ASwitchAtThePositionKeepsTheFrameIndex)
{
    const int frames = 4410;
    ASSERT_TRUE(service.playImage(indexWav(frames, 1), Repeat::Loop));
    run(heldFrames + 6 * kBlockFrames + 13 * kBlockFrames);
    const std::size_t heardBefore = heard().size() / kOutputChannels;
    ASSERT_TRUE(service.play(indexWav(frames, -1), {.keepPosition = true}));
    EXPECT_NEAR(service.playedSeconds(), static_cast<double>(heardBefore % frames) / 44100.0, 1e-9);
    run(heldFrames + 4 * kBlockFrames);

    const std::vector<float> all = heard();
    const auto indexAt = [&](std::size_t frame) { return std::lround(std::abs(all[frame * kOutputChannels]) * 32768); };
    EXPECT_EQ(indexAt(heardBefore - 1), static_cast<long>((heardBefore - 1) % frames));
    // Past the crossfade, the new sound (negative) at the index the old one would have had.
    for (const std::size_t frame : {heardBefore + SoundRenderer::kCrossfadeFrames, heardBefore + 1000}) {
        EXPECT_LT(all[frame * kOutputChannels], 0.0f);
        EXPECT_EQ(indexAt(frame), static_cast<long>(frame % frames));
    }
}

// The gain a request brings, and the band solo, act on what is heard next, whatever the output
// held: the solo keeps the tone inside the band and takes the one outside away.
TEST_P(SoundSwitchTest, GainAndBandSoloActOnWhatIsHeard)
{
    Bytes samples;
    for (int i = 0; i < 44100; ++i) {
        const double t = i / 44100.0;
        const double sample =
            0.4 * std::sin(2 * std::numbers::pi * 1400 * t) + 0.4 * std::sin(2 * std::numbers::pi * 4200 * t);
        putU16(samples, static_cast<unsigned>(std::lround(32767 * sample)) & 0xFFFF);
    }
    const Bytes twoTones = pcm16Wav(samples, 1, 44100);
    ASSERT_TRUE(service.play(twoTones, {.gain = 0.5f}));
    run(heldFrames + 20 * kBlockFrames);
    service.setBandSolo(FrequencyBand{1000, 2000});
    run(heldFrames + 40 * kBlockFrames);
    const std::vector<float> all = heard();
    const std::span<const float> settled = std::span(all).last(4410 * kOutputChannels);
    EXPECT_NEAR(toneAmplitude(settled, 1400), 0.2, 0.2 * 0.11);
    EXPECT_LT(toneAmplitude(settled, 4200), 0.2 * 0.01);
    service.setBandSolo(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Outputs, SoundSwitchTest, ::testing::Values(std::size_t{0}, std::size_t{4410}),
                         [](const auto& testCase) {
                             return testCase.param == 0 ? "HoldingNothing" : "DroppingItsQueue";
                         });

}  // namespace
}  // namespace tessary::sound
