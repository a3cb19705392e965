// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The check the smoke test makes of the captured audio must tell a seamless loop from a sound
// that skips, stops or is another sound altogether.
#include "audio_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

namespace {

using tessary::release::followLoop;

// One loop is five blocks, and longer than the 1024 frames followLoop aligns by.
constexpr std::size_t kLoop = 5000;
constexpr std::size_t kBlock = 1000;

// A fixed seed repeats the same samples on each run, and another seed gives an unrelated sound.
// Noise closely resembles itself at one offset only, so the alignment has a single clear answer.
std::vector<float> noise(std::size_t frames, std::uint32_t seed)
{
    std::minstd_rand generator(seed);
    std::uniform_real_distribution<float> amplitude(-0.5f, 0.5f);
    std::vector<float> samples(frames);
    std::generate(samples.begin(), samples.end(), [&] { return amplitude(generator); });
    return samples;
}

// `silence` frames of nothing, then the loop from `offset` on for `frames` frames.
std::vector<float> looped(const std::vector<float>& loop, std::size_t silence, std::size_t offset, std::size_t frames,
                          float gain = 1.0f)
{
    std::vector<float> capture(silence, 0.0f);
    for (std::size_t i = 0; i < frames; ++i)
        capture.push_back(gain * loop[(offset + i) % loop.size()]);
    return capture;
}

struct Case {
    const char* name;
    std::function<std::vector<float>(const std::vector<float>& loop)> capture;
    bool followedThroughout;  // every block matches the loop
};

TEST(FollowLoop, TellsASeamlessLoopFromFaultyPlayback)
{
    const std::vector<float> loop = noise(kLoop, 1);
    const Case cases[] = {
        {"seamless, after silence, from mid-loop, quieter",
         [](auto& l) { return looped(l, 777, 1234, 3 * kLoop, 0.3f); }, true},
        {"a stretch skipped",
         [](auto& l) {
             auto first = looped(l, 0, 0, 2 * kLoop);
             const auto rest = looped(l, 0, 2 * kLoop + 300, kLoop);
             first.insert(first.end(), rest.begin(), rest.end());
             return first;
         },
         false},
        {"played once, then silence",
         [](auto& l) {
             auto once = looped(l, 0, 0, kLoop);
             once.resize(3 * kLoop, 0.0f);
             return once;
         },
         false},
        {"restarted at the loop's start instead of wrapping on",
         [](auto& l) {
             auto first = looped(l, 0, 2000, kLoop - 2000 + 2500);
             const auto again = looped(l, 0, 0, 2 * kLoop);
             first.insert(first.end(), again.begin(), again.end());
             return first;
         },
         false},
        {"another sound", [](auto&) { return noise(3 * kLoop, 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> capture = c.capture(loop);
        const auto match = followLoop(capture, loop, kBlock);
        ASSERT_TRUE(match.has_value());
        ASSERT_GE(match->blockCorrelations.size(), 10u);
        const double worst = *std::min_element(match->blockCorrelations.begin(), match->blockCorrelations.end());
        if (c.followedThroughout)
            EXPECT_GT(worst, 0.999);
        else
            EXPECT_LT(worst, 0.5);
    }
}

TEST(FollowLoop, FindsWhereTheCaptureStartsAndWhichPartOfTheLoopItHears)
{
    const std::vector<float> loop = noise(kLoop, 3);
    const std::vector<float> capture = looped(loop, 321, 4321, 2 * kLoop);
    // The probe itself wraps here: 679 frames from 4321 to the loop's end, then 345 from its
    // start.
    const auto match = followLoop(capture, loop, kBlock);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->soundStart, 321u);
    EXPECT_EQ(match->loopOffset, 4321u);
}

TEST(FollowLoop, SilenceIsNoMatch)
{
    const std::vector<float> loop = noise(kLoop, 4);
    EXPECT_FALSE(followLoop(std::vector<float>(3 * kLoop, 0.0f), loop, kBlock).has_value());
}

}  // namespace
