// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sound_render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessary::sound {
namespace {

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

}  // namespace
}  // namespace tessary::sound
