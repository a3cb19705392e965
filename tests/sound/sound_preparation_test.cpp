// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/prepared_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessary::sound {
namespace {

using ::testing::ElementsAreArray;

DecodedSound decoded(std::uint32_t rate, int channels, std::vector<float> samples)
{
    return {rate, channels, std::move(samples)};
}

TEST(PrepareSound, AtEqualRatesTakesTheSamplesUnchangedAndSpreadsMonoToBothSides)
{
    const auto mono = prepareSound(decoded(44100, 1, {0.5f, -0.25f, 0.125f}), 44100, true);
    EXPECT_THAT(mono.samples, ElementsAreArray({0.5f, 0.5f, -0.25f, -0.25f, 0.125f, 0.125f}));

    const auto stereo = prepareSound(decoded(48000, 2, {0.5f, -0.25f, 0.125f, 1.5f}), 48000, false);
    EXPECT_THAT(stereo.samples, ElementsAreArray({0.5f, -0.25f, 0.125f, 1.0f}));  // clipped to full scale
}

// A looping sound that holds whole periods of a tone: converted, it must be the same tone at the
// output rate, whole periods again, also across the loop's wrap-around where a seam would show.
struct RateCase {
    std::uint32_t from;
    std::uint32_t to;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.from << " Hz to " << c.to << " Hz";
}

class LoopConversion : public ::testing::TestWithParam<RateCase> {};

TEST_P(LoopConversion, GivesTheToneAtTheOutputRateWithoutASeam)
{
    const auto [from, to] = GetParam();
    constexpr double frequency = 1000.0;
    constexpr double amplitude = 0.5;
    const std::size_t frames = from / 10;  // 100 ms: 100 whole periods
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / from;
        samples.push_back(static_cast<float>(amplitude * std::sin(phase)));  // left
        samples.push_back(static_cast<float>(amplitude * std::cos(phase)));  // right
    }

    const auto prepared = prepareSound(decoded(from, 2, samples), to, true);

    ASSERT_EQ(prepared.frames(), to / 10);
    double worst = 0;
    for (std::size_t i = 0; i < prepared.frames(); ++i) {
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / to;
        worst = std::max(worst, std::abs(prepared.samples[2 * i] - amplitude * std::sin(phase)));
        worst = std::max(worst, std::abs(prepared.samples[2 * i + 1] - amplitude * std::cos(phase)));
    }
    EXPECT_LT(worst, 1e-3 * amplitude);
}

INSTANTIATE_TEST_SUITE_P(PrepareSound, LoopConversion,
                         ::testing::Values(RateCase{44100, 48000}, RateCase{48000, 44100}, RateCase{22050, 48000},
                                           RateCase{8000, 44100}, RateCase{96000, 48000}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.from) + "To" + std::to_string(testCase.param.to);
                         });

// Everything above the output's Nyquist frequency must go, not fold back into the band: tones
// spread over that range come out at least 90 dB down. Whole periods in a loop, so that no edge
// adds energy of its own.
TEST(PrepareSound, LeavesNoAliasOfWhatLiesAboveTheOutputBand)
{
    struct Case {
        std::uint32_t from;
        double lowest;
        double highest;
    };
    const Case cases[] = {{48000, 22100, 23900}, {96000, 22100, 47900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::size_t frames = c.from / 10;  // 100 ms: tones on a 10 Hz grid fit whole periods
        std::vector<float> samples(frames, 0.0f);
        int tones = 0;
        for (double frequency = c.lowest; frequency <= c.highest; frequency += 100.0, ++tones) {
            for (std::size_t i = 0; i < frames; ++i)
                samples[i] += static_cast<float>(
                    std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / c.from + tones));
        }
        double inputPower = 0;
        for (float& sample : samples) {
            sample *= 0.9f / static_cast<float>(tones);  // within full scale
            inputPower += static_cast<double>(sample) * sample;
        }
        inputPower /= static_cast<double>(frames);

        const auto prepared = prepareSound(decoded(c.from, 1, samples), 44100, true);
        double outputPower = 0;
        for (float sample : prepared.samples)
            outputPower += static_cast<double>(sample) * sample;
        outputPower /= static_cast<double>(prepared.samples.size());
        EXPECT_LT(10 * std::log10(outputPower / inputPower), -90.0);
    }
}

TEST(PrepareSound, RoundsALoopToWholeOutputFrames)
{
    // 1000 frames at 44.1 kHz are 1088.4 frames at 48 kHz.
    const auto prepared = prepareSound(decoded(44100, 1, std::vector<float>(1000, 0.25f)), 48000, true);
    EXPECT_EQ(prepared.frames(), 1088u);
    for (float sample : prepared.samples)
        ASSERT_NEAR(sample, 0.25f, 1e-5);
}

TEST(PrepareSound, ConvertsASoundPlayedOnceWithSilenceAroundIt)
{
    const auto prepared = prepareSound(decoded(22050, 1, std::vector<float>(2205, 0.25f)), 44100, false);
    ASSERT_EQ(prepared.frames(), 4410u);
    // The last frame lies half a source frame after the last source frame: half the kernel falls
    // on the silence that follows (a loop would find the sound's beginning there).
    EXPECT_NEAR(prepared.samples.back(), 0.125f, 1e-3);
    EXPECT_NEAR(prepared.samples[2 * 2205], 0.25f, 1e-5);
}

}  // namespace
}  // namespace tessary::sound
