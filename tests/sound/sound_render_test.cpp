// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sound_render.h"

#include "signal_measures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace tessary::sound {
namespace {

using fixtures::largestStep;
using ::testing::Each;
using ::testing::ElementsAreArray;

// Seven frames, every sample distinct, so that an offset or a swapped side shows.
PreparedSound sevenFrames()
{
    PreparedSound sound;
    for (int i = 0; i < 14; ++i)
        sound.samples.push_back(static_cast<float>(i + 1) / 16.0f);
    return sound;
}

std::vector<float> render(const PreparedSound& sound, bool loop, std::initializer_list<std::size_t> bufferFrames,
                          std::size_t& position)
{
    std::vector<float> all;
    for (std::size_t frames : bufferFrames) {
        std::vector<float> buffer(frames * kOutputChannels, -9.0f);
        position = renderSound(sound, position, loop, buffer);
        all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
}

TEST(RenderSound, LoopRepeatsTheSoundSampleExactlyAcrossBuffersOfAnySize)
{
    const PreparedSound sound = sevenFrames();
    std::size_t position = 0;
    const auto output = render(sound, true, {5, 16, 3, 1, 30}, position);

    std::vector<float> expected;
    while (expected.size() < output.size())
        expected.insert(expected.end(), sound.samples.begin(), sound.samples.end());
    expected.resize(output.size());
    EXPECT_THAT(output, ElementsAreArray(expected));
    EXPECT_EQ(position, 55u % 7u);
}

TEST(RenderSound, SoundPlayedOnceIsFollowedBySilence)
{
    const PreparedSound sound = sevenFrames();
    std::size_t position = 0;
    const auto output = render(sound, false, {10, 4}, position);

    std::vector<float> expected = sound.samples;
    expected.resize(14 * kOutputChannels, 0.0f);
    EXPECT_THAT(output, ElementsAreArray(expected));
    EXPECT_EQ(position, 7u);
}

TEST(RenderSound, EmptySoundGivesSilence)
{
    std::size_t position = 0;
    EXPECT_THAT(render(PreparedSound{}, true, {8}, position), Each(0.0f));
}

// Stereo tones at 44.1 kHz, loud (0.9 of full scale) so that a step at a switch would show.
PreparedSound tone(double frequency, double phase, std::size_t frames)
{
    PreparedSound sound;
    for (std::size_t i = 0; i < frames; ++i) {
        const double angle = 2 * std::numbers::pi * frequency * static_cast<double>(i) / 44100.0 + phase;
        sound.samples.push_back(static_cast<float>(0.9 * std::sin(angle)));
        sound.samples.push_back(static_cast<float>(-0.9 * std::sin(angle)));
    }
    return sound;
}

// A replacing sound takes over without a gap or a step: across every switch the output moves by
// no more than the sounds move on their own, and once the crossfade is over it is the new sound
// from its first frames on, sample for sample.
TEST(SoundRenderer, ASwitchIsNoStepAndThenPlaysTheNewSoundExactly)
{
    const PreparedSound old = tone(440, 0, 4410);  // 44 whole periods: a seamless loop
    const PreparedSound once = tone(440, 0, 100);
    const PreparedSound next = tone(1000, std::numbers::pi / 2, 4410);  // starts at full swing
    const PreparedSound last = tone(300, -std::numbers::pi / 2, 4410);
    const float ownSteps = std::max({largestStep(old.samples), largestStep(next.samples), largestStep(last.samples)});
    // Without the crossfade the first switch below would jump by about 1.05.
    ASSERT_GT(std::abs(old.samples[2 * 1000] - next.samples[0]), 5 * ownSteps);

    constexpr std::size_t fade = SoundRenderer::kCrossfadeFrames;
    struct Switch {
        std::size_t framesBefore;  // rendered in buffers of 300 frames before the switch
        const PreparedSound* to;   // null: a fade-out to silence
        bool loop;
    };
    struct Case {
        const char* name;
        std::vector<Switch> switches;
    };
    const Case cases[] = {
        {"loop to loop in mid-sound", {{0, &old, true}, {1000, &next, true}}},
        {"during a crossfade", {{0, &old, true}, {1000, &next, true}, {fade / 3, &last, true}}},
        {"right after a start", {{0, &old, true}, {0, &next, true}}},
        {"from a sound played once and over", {{0, &once, false}, {500, &next, true}}},
        {"fade-out in mid-sound", {{0, &old, true}, {1000, nullptr, false}}},
        {"a start during a fade-out", {{0, &old, true}, {1000, nullptr, false}, {fade / 3, &next, true}}},
    };
    for (const auto& [name, switches] : cases) {
        SCOPED_TRACE(name);
        SoundRenderer renderer;
        std::vector<float> output;
        auto play = [&](std::size_t frames) {
            for (std::size_t done = 0; done < frames;) {
                std::vector<float> buffer(std::min<std::size_t>(300, frames - done) * kOutputChannels, -9.0f);
                renderer.render(buffer);
                output.insert(output.end(), buffer.begin(), buffer.end());
                done += buffer.size() / kOutputChannels;
            }
        };
        for (const Switch& to : switches) {
            play(to.framesBefore);
            if (to.to != nullptr)
                renderer.start(to.to, to.loop, 44100);
            else
                renderer.fadeOut();
        }
        const std::size_t lastStart = output.size();
        play(2000);

        EXPECT_LE(largestStep(output), ownSteps);
        const std::span<const float> settled(
            output.begin() + static_cast<std::ptrdiff_t>(lastStart + fade * kOutputChannels), output.end());
        if (switches.back().to == nullptr) {
            EXPECT_THAT(settled, Each(0.0f));
            continue;
        }
        const PreparedSound& playing = *switches.back().to;
        EXPECT_THAT(settled,
                    ElementsAreArray(playing.samples.begin() + static_cast<std::ptrdiff_t>(fade * kOutputChannels),
                                     playing.samples.begin() + static_cast<std::ptrdiff_t>(2000 * kOutputChannels)));
    }
}

// The position a playback cursor follows: seconds into the sound, wrapping with a loop; negative
// when nothing plays, also once a sound played once has played out (silence from then on). A sound
// played once is over only when its fade from the sound it replaced is over too, and a fade-out
// when it has faded: the service closes the device on either.
TEST(SoundRenderer, PlayedSecondsFollowsTheSoundAndEndsWithASoundPlayedOnce)
{
    const PreparedSound sound = tone(441, 0, 4410);  // 0.1 s
    const PreparedSound blip = tone(441, 0, 10);     // over before a fade is
    struct Case {
        const char* name;
        std::function<void(SoundRenderer&)> play;
        double seconds;  // negative: nothing plays
        bool over;
    };
    auto renderFrames = [](SoundRenderer& renderer, std::size_t frames) {
        std::vector<float> buffer(frames * kOutputChannels);
        renderer.render(buffer);
        return buffer;
    };
    const auto afterLoop = [&](SoundRenderer& r) {
        r.start(&sound, true, 44100);
        renderFrames(r, 100);
        r.start(&blip, false, 44100);
    };
    const std::size_t fade = SoundRenderer::kCrossfadeFrames;
    const Case cases[] = {
        {"nothing started", [](SoundRenderer&) {}, -1, false},
        {"just started", [&](SoundRenderer& r) { r.start(&sound, true, 44100); }, 0, false},
        {"loop, 0.05 s in",
         [&](SoundRenderer& r) {
             r.start(&sound, true, 44100);
             renderFrames(r, 2205);
         },
         0.05, false},
        {"loop, repeating",
         [&](SoundRenderer& r) {
             r.start(&sound, true, 44100);
             renderFrames(r, 4410 + 441);
         },
         0.01, false},
        {"once, 0.05 s in",
         [&](SoundRenderer& r) {
             r.start(&sound, false, 44100);
             renderFrames(r, 2205);
         },
         0.05, false},
        {"once, played out",
         [&](SoundRenderer& r) {
             r.start(&sound, false, 44100);
             renderFrames(r, 4410);
         },
         -1, true},
        {"once, played out within a fade",
         [&](SoundRenderer& r) {
             afterLoop(r);
             renderFrames(r, fade - 1);
         },
         -1, false},
        {"once, played out after a fade",
         [&](SoundRenderer& r) {
             afterLoop(r);
             renderFrames(r, fade);
         },
         -1, true},
        {"faded out, within the fade",
         [&](SoundRenderer& r) {
             afterLoop(r);
             r.fadeOut();
             renderFrames(r, fade - 1);
         },
         -1, false},
        {"faded out",
         [&](SoundRenderer& r) {
             afterLoop(r);
             r.fadeOut();
             renderFrames(r, fade);
         },
         -1, true},
        {"started after a fade-out",
         [&](SoundRenderer& r) {
             afterLoop(r);
             r.fadeOut();
             renderFrames(r, fade);
             r.start(&sound, true, 44100);
         },
         0, false},
        {"cleared",
         [&](SoundRenderer& r) {
             r.start(&sound, false, 44100);
             renderFrames(r, 5000);
             r.clear();
         },
         -1, false},
    };
    for (const auto& [name, play, seconds, over] : cases) {
        SCOPED_TRACE(name);
        SoundRenderer renderer;
        play(renderer);
        if (seconds < 0)
            EXPECT_LT(renderer.playedSeconds(), 0.0);
        else
            EXPECT_DOUBLE_EQ(renderer.playedSeconds(), seconds);
        EXPECT_EQ(renderer.isOver(), over);
    }

    // With frames queued ahead of what is heard (a sound server's), the position is theirs behind.
    struct Queued {
        const char* name;
        bool loop;
        std::size_t rendered;
        std::size_t queued;
        double heardFrame;  // negative: over
    };
    const Queued queuedCases[] = {
        {"first frame still queued", true, 300, 441, 0},
        {"loop, 0.05 s rendered", true, 2205, 882, 2205 - 882},
        {"loop, repeat rendered, not yet heard", true, 4410 + 441, 882, 4410 + 441 - 882},
        {"loop, repeat heard", true, 4410 + 1323, 882, 441},
        {"once, rendered out, not yet heard out", false, 4410 + 100, 441, 4410 + 100 - 441},
        {"once, heard out", false, 5000, 441, -1},
    };
    for (const auto& [name, loop, rendered, queued, heardFrame] : queuedCases) {
        SCOPED_TRACE(name);
        SoundRenderer renderer;
        renderer.start(&sound, loop, 44100);
        renderFrames(renderer, rendered);
        if (heardFrame < 0)
            EXPECT_LT(renderer.playedSeconds(queued), 0.0);
        else
            EXPECT_DOUBLE_EQ(renderer.playedSeconds(queued), heardFrame / 44100.0);
    }

    // A sound played once is followed by silence, and a cleared renderer plays nothing.
    SoundRenderer renderer;
    renderer.start(&sound, false, 44100);
    const auto played = renderFrames(renderer, 5000);
    EXPECT_THAT(std::span(played).subspan(4410 * kOutputChannels), Each(0.0f));
    renderer.start(&sound, true, 44100);
    renderer.clear();
    EXPECT_THAT(renderFrames(renderer, 300), Each(0.0f));
}

}  // namespace
}  // namespace tessary::sound
