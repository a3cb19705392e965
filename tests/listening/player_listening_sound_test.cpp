// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The listening aids' sound through the player and the real sound service, on an output that
// holds a queue ahead of what is heard (a sound server's) and on one that holds nothing: a switch
// goes on at the frame heard, wraps to the new loop and makes no step; a new gain for the same
// sound is no request; the solo keeps a tone inside its band, takes one outside away, toggles
// without a click and stays with what commands play, leaving each where it is.
#include "demo/player_listening_sound.h"
#include "demo/sound_player.h"
#include "platform/sound/device_sound_service.h"
#include "platform/sound/sound_render.h"
#include "sim/wave_file.h"
#include "sound/fake_audio_output.h"
#include "sound/signal_measures.h"
#include "sound/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

namespace tessary {
namespace {

using sound::kOutputChannels;
using sound::fixtures::FakeAudioOutput;
using sound::fixtures::FakeOutputState;
using sound::fixtures::largestStep;
using sound::fixtures::toneAmplitude;

constexpr double kRate = 44100.0;
constexpr std::uint64_t kTailFrames = 1'000'000;  // no stream closes under the test
constexpr std::size_t kBlockFrames = 441;

std::shared_ptr<const LoopedSound> loopOf(std::size_t frames, const std::function<double(std::size_t)>& sample)
{
    auto sound = std::make_shared<LoopedSound>();
    sound->sampleRate = kRate;
    for (std::size_t i = 0; i < frames; ++i)
        sound->samples.push_back(static_cast<float>(sample(i)));
    return sound;
}

// Frame i reads sign * i / 32768, exactly on the 16-bit scale: the index heard can be read back.
std::shared_ptr<const LoopedSound> indexLoop(std::size_t frames, int sign)
{
    return loopOf(frames, [sign](std::size_t i) { return sign * static_cast<double>(i) / 32768.0; });
}

std::shared_ptr<const LoopedSound> tones(std::size_t frames, std::initializer_list<std::pair<double, double>> parts,
                                         double phase = 0.0)
{
    return loopOf(frames, [parts, phase](std::size_t i) {
        double sum = 0.0;
        for (const auto& [frequency, amplitude] : parts)
            sum += amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate + phase);
        return sum;
    });
}

class ListeningThroughTheService : public ::testing::TestWithParam<std::size_t> {
protected:
    // Renders `frames` on the one stream, in callbacks of kBlockFrames.
    void run(std::size_t frames) { state->renderLast(frames, kBlockFrames); }
    std::vector<float> heard() { return state->heardLast(); }
    std::size_t heardFrames() { return heard().size() / kOutputChannels; }
    long indexAt(const std::vector<float>& all, std::size_t frame) const
    {
        return std::lround(std::abs(all[frame * kOutputChannels]) * 32768);
    }

    std::shared_ptr<FakeOutputState> state = std::make_shared<FakeOutputState>();
    const std::size_t held = GetParam();
    sound::DeviceSoundService service{std::make_unique<FakeAudioOutput>(state, false, kTailFrames, held)};
    SoundPlayer player{service};
    PlayerListeningSound listening{player};
};

// A switch takes over at the frame heard, whatever the output still held of the old sound: the
// index before and after it is the same, wrapped to the new loop's length, and goes on from there.
// A new gain for the same sound then ramps the sound that plays, without a request.
TEST_P(ListeningThroughTheService, ASwitchGoesOnAtTheFrameHeardAndAGainKeepsTheSound)
{
    const std::size_t lengthA = 4410, lengthB = 3000;
    listening.switchTo(indexLoop(lengthA, 1), 1.0);
    run(held + 19 * kBlockFrames);
    const std::size_t switchedAt = heardFrames();
    const auto b = indexLoop(lengthB, -1);
    listening.switchTo(b, 1.0);
    run(held + 4 * kBlockFrames);
    std::vector<float> all = heard();
    const std::size_t startOfB = (switchedAt % lengthA) % lengthB;
    EXPECT_EQ(indexAt(all, switchedAt - 1), static_cast<long>((switchedAt - 1) % lengthA));
    for (const std::size_t frame : {switchedAt + sound::SoundRenderer::kCrossfadeFrames, switchedAt + 1000}) {
        EXPECT_LT(all[frame * kOutputChannels], 0.0f) << "B from frame " << frame;
        EXPECT_EQ(indexAt(all, frame), static_cast<long>((startOfB + frame - switchedAt) % lengthB));
    }

    const std::uint64_t requests = player.requestCount();
    const std::size_t gainAt = heardFrames();
    listening.switchTo(b, 0.5);
    run(held + 4 * kBlockFrames);
    EXPECT_EQ(player.requestCount(), requests) << "the same sound: no request";
    all = heard();
    const std::size_t frame = gainAt + 1000;
    EXPECT_NEAR(all[frame * kOutputChannels], -0.5f * float((startOfB + frame - switchedAt) % lengthB) / 32768.0f,
                1.0f / 32768.0f)
        << "B at half its level, where it had got to";
}

// Switching back and forth between loops of other lengths and phases, matched or not, moves
// what is heard by no more than the sounds move by themselves and the crossfade between them.
// Without the crossfade each switch would jump by up to about 1.5.
TEST_P(ListeningThroughTheService, SwitchesMakeNoStepLargerThanTheSoundsOwn)
{
    const auto a = tones(4400, {{441.0, 0.9}});
    const auto b = tones(4410, {{1000.0, 0.9}}, std::numbers::pi / 2);
    const float ownSteps = float(2 * std::numbers::pi * 1000 / kRate * 0.9);
    listening.switchTo(a, 1.0);
    for (const auto& [next, gain] : {std::pair{b, 1.0}, std::pair{a, 1.0}, std::pair{b, 0.6}, std::pair{a, 1.0}}) {
        run(held + 1000 + 7);
        listening.switchTo(next, gain);
    }
    run(held + 8 * kBlockFrames);
    // A crossfade adds at most the sounds' difference spread over its length.
    EXPECT_LE(largestStep(heard()), ownSteps + 1.8f / float(sound::SoundRenderer::kCrossfadeFrames));
}

// A two-tone loop soloed: the tone inside the band keeps its level within 1 dB, the one outside
// drops by at least 40 dB; switching the solo on and off again is no step.
TEST_P(ListeningThroughTheService, TheSoloKeepsTheBandTakesAwayTheRestAndTogglesWithoutAClick)
{
    EXPECT_FALSE(listening.setBand(FrequencyBand{1000.0, 2000.0})) << "nothing plays yet";
    const auto twoTones = tones(44100, {{1400.0, 0.4}, {4200.0, 0.4}});
    listening.switchTo(twoTones, 1.0);
    run(held + 20 * kBlockFrames);
    EXPECT_TRUE(listening.setBand(FrequencyBand{1000.0, 2000.0}));
    EXPECT_EQ(listening.band(), (FrequencyBand{1000.0, 2000.0}));
    run(held + 40 * kBlockFrames);
    std::vector<float> all = heard();
    std::span<const float> settled = std::span(all).last(4410 * kOutputChannels);
    EXPECT_NEAR(20 * std::log10(toneAmplitude(settled, 1400) / 0.4), 0.0, 1.0);
    EXPECT_LT(20 * std::log10(toneAmplitude(settled, 4200) / 0.4), -40.0);

    listening.setBand(std::nullopt);
    run(held + 40 * kBlockFrames);
    all = heard();
    settled = std::span(all).last(4410 * kOutputChannels);
    EXPECT_NEAR(toneAmplitude(settled, 4200), 0.4, 0.01) << "whole again";
    const float ownSteps = float(2 * std::numbers::pi * (1400 + 4200) / kRate * 0.4);
    EXPECT_LE(largestStep(all), ownSteps);
}

// The solo is the service's: a sound a command plays once (a run-up) is soloed where it is, with
// no new request, so its cursor goes on; and a file a command loops (the reference tone) is
// soloed from its start.
TEST_P(ListeningThroughTheService, TheSoloStaysWithWhatCommandsPlayAndLeavesEachWhereItIs)
{
    const FrequencyBand band{1000.0, 2000.0};
    std::vector<std::int16_t> ramp(30000);
    std::iota(ramp.begin(), ramp.end(), std::int16_t{0});
    const std::string once = sim::waveFileBytes(ramp);
    ASSERT_TRUE(player.PlaySoundImageOnce(std::as_bytes(std::span(once))));
    run(held + 10 * kBlockFrames);
    const std::uint64_t requests = player.requestCount();
    const double before = service.playedSeconds();
    ASSERT_GT(before, 0.0);
    EXPECT_TRUE(listening.setBand(band));
    EXPECT_EQ(player.requestCount(), requests);
    run(held + 10 * kBlockFrames);  // what the output held is dropped, and rendered again
    EXPECT_NEAR(service.playedSeconds(), before + 10 * kBlockFrames / kRate, 1.0 / kRate)
        << "the run-up goes on where it was";

    const testing::TempDir folder;
    const auto tone = tones(44100, {{1400.0, 0.4}, {4200.0, 0.4}});
    std::vector<std::int16_t> pcm;
    for (const float sample : tone->samples)
        pcm.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
    const std::string toneBytes = sim::waveFileBytes(pcm);
    const std::string file = folder.write("tone.wav", std::vector<char>(toneBytes.begin(), toneBytes.end()));
    player.PlayReferenceTone(file);
    run(held + 40 * kBlockFrames);
    const std::vector<float> all = heard();
    const std::span<const float> settled = std::span(all).last(4410 * kOutputChannels);
    EXPECT_NEAR(20 * std::log10(toneAmplitude(settled, 1400) / 0.4), 0.0, 1.0);
    EXPECT_LT(20 * std::log10(toneAmplitude(settled, 4200) / 0.4), -40.0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ListeningThroughTheService, ::testing::Values(std::size_t{0}, std::size_t{4410}),
                         [](const auto& testCase) {
                             return testCase.param == 0 ? "HoldingNothing" : "DroppingItsQueue";
                         });

}  // namespace
}  // namespace tessary
