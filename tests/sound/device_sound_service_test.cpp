// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The service's streams on an output that the test runs: a close that takes as long as the test
// holds it, and callbacks only when the test renders.
#include "platform/sound/device_sound_service.h"
#include "platform/sound/sound_render.h"

#include "eventually.h"
#include "fake_audio_output.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessary::sound {
namespace {

using namespace fixtures;

constexpr std::uint64_t kTailFrames = 1024;

Bytes steadyTone(int frames)
{
    Bytes samples;
    for (int i = 0; i < frames; ++i)
        putU16(samples, 16000);
    return pcm16Wav(samples, 1, 44100);
}

bool silent(const std::vector<float>& out)
{
    return std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; });
}

class DeviceSoundServiceTest : public ::testing::TestWithParam<bool> {
protected:
    int openStreams()
    {
        const std::lock_guard lock(state->mutex);
        return static_cast<int>(state->open.size());
    }
    void holdCloses(bool hold)
    {
        const std::lock_guard lock(state->mutex);
        state->holdCloses = hold;
        state->changed.notify_all();
    }
    bool closeGaveUpWaiting()
    {
        const std::lock_guard lock(state->mutex);
        return state->closeGaveUpWaiting;
    }
    std::vector<float> renderCurrent(std::size_t frames)
    {
        const std::lock_guard lock(state->mutex);
        return state->open.empty() ? std::vector<float>{} : state->open.back()->render(frames);
    }

    std::shared_ptr<FakeOutputState> state = std::make_shared<FakeOutputState>();
    const bool mixes = GetParam();  // a sound server behind the output: a stream for each sound
    DeviceSoundService service{std::make_unique<FakeAudioOutput>(state, mixes, kTailFrames)};
};

// A stop, and a request that replaces a sound, return while the streams they give up still close:
// each close here waits until the test lets it go. When a stop returns, the stream it gave up
// already renders silence, on a device of its own after a fade of a few milliseconds.
TEST_P(DeviceSoundServiceTest, RequestsReturnWithoutWaitingForACloseToEnd)
{
    const Bytes tone = steadyTone(4410);
    holdCloses(true);
    ASSERT_TRUE(service.playImage(tone, Repeat::Loop));
    EXPECT_FALSE(silent(renderCurrent(256)));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(service.playImage(tone, Repeat::Loop));  // through a server, each gives one up
    state->renderAll(256);
    const std::vector<float> lastSound = renderCurrent(256);
    EXPECT_FALSE(silent(lastSound));

    service.stop();
    EXPECT_LT(service.playedSeconds(), 0.0);
    EXPECT_GE(service.openDevices(), 1) << "the stop waited for the close";
    if (!mixes) {
        // A device of its own holds little: the sound fades out in its stream, given up once the
        // fade and the tail after it have been rendered.
        EXPECT_FALSE(silent(renderCurrent(SoundRenderer::kCrossfadeFrames)));
        for (std::uint64_t rendered = 0; rendered < kTailFrames; rendered += 256)
            EXPECT_TRUE(silent(renderCurrent(256))) << "the stream still sounds after its fade";
    }
    EXPECT_TRUE(eventually([&] { return !service.hasDevice(); }));
    EXPECT_TRUE(silent(renderCurrent(256))) << "the stream still sounds after the stop";

    holdCloses(false);
    EXPECT_TRUE(eventually([&] { return service.openDevices() == 0 && openStreams() == 0; }));
    EXPECT_FALSE(closeGaveUpWaiting()) << "a request waited for a close";
}

// A sound played once gives its stream up when it has been rendered and its tail after it: no
// stream stays open with nothing to play, also when it replaced a loop, and the next request
// opens one again.
TEST_P(DeviceSoundServiceTest, ASoundPlayedOnceClosesItsStreamAtItsEnd)
{
    const Bytes once = steadyTone(300);
    const std::pair<const char*, std::function<void()>> before[] = {
        {"from silence", [] {}},
        {"replacing a loop", [&] { ASSERT_TRUE(service.playImage(steadyTone(4410), Repeat::Loop)); }},
        {"after a sound played once", [&] { ASSERT_TRUE(service.playImage(once, Repeat::Once)); }},
    };
    for (const auto& [what, setUp] : before) {
        SCOPED_TRACE(what);
        setUp();
        state->renderAll(128);
        ASSERT_TRUE(service.playImage(once, Repeat::Once));
        for (std::uint64_t rendered = 0; rendered < kTailFrames; rendered += 256) {
            ASSERT_TRUE(service.hasDevice()) << "closed after " << rendered << " frames";
            state->renderAll(256);
        }
        EXPECT_TRUE(eventually([&] {
            state->renderAll(256);
            return openStreams() == 0;
        }));
        EXPECT_FALSE(service.hasDevice());
        EXPECT_LT(service.playedSeconds(), 0.0);
        EXPECT_TRUE(service.isPlaying()) << "a sound played once counts until the next request";
    }
    ASSERT_TRUE(service.playImage(once, Repeat::Loop));
    EXPECT_EQ(openStreams(), 1);
}

// A long sound at another rate than the stream's is converted on the converter's thread and
// starts when ready; a request made meanwhile wins over it, whenever the conversion ends.
TEST_P(DeviceSoundServiceTest, ALongSoundAtAnotherRateStartsWhenConvertedUnlessANewerRequestCame)
{
    Bytes constant;
    for (int i = 0; i < 96000 * 4; ++i)
        putU16(constant, static_cast<unsigned>(-8000) & 0xFFFF);
    const Bytes long96k = pcm16Wav(constant, 1, 96000);
    const auto settledSample = [&] {
        renderCurrent(SoundRenderer::kCrossfadeFrames);
        return renderCurrent(64).back();
    };
    ASSERT_TRUE(service.playImage(steadyTone(4410), Repeat::Loop));  // the stream's rate is known from here on

    ASSERT_TRUE(service.playImage(long96k, Repeat::Loop));
    ASSERT_TRUE(eventually([&] { return !service.isConverting(); }));
    EXPECT_TRUE(service.isPlaying());
    EXPECT_NEAR(settledSample(), -8000 / 32768.0, 1e-3);

    ASSERT_TRUE(service.playImage(long96k, Repeat::Loop));
    ASSERT_TRUE(service.playImage(steadyTone(4410), Repeat::Loop));
    ASSERT_TRUE(eventually([&] { return !service.isConverting(); }));
    EXPECT_NEAR(settledSample(), 16000 / 32768.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DeviceSoundServiceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ThroughASoundServer" : "OneDevice"; });

}  // namespace
}  // namespace tessary::sound
