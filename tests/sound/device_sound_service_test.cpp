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
    void holdOpens(bool hold)
    {
        const std::lock_guard lock(state->mutex);
        state->holdOpens = hold;
        state->changed.notify_all();
    }
    bool openGaveUpWaiting()
    {
        const std::lock_guard lock(state->mutex);
        return state->openGaveUpWaiting;
    }
    double settledSample()
    {
        renderCurrent(SoundRenderer::kCrossfadeFrames);
        return renderCurrent(64).back();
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

// The very first request, before any stream has told its rate, converts a long sound aside as
// well: for the rate asked, and again, aside, when the stream opens at another. The request
// returns before a stream plays the sound (the opens that follow the request's own wait here
// until the test lets them go), and a request made meanwhile wins. The sound played once shows
// the rate it was converted to by its length.
TEST_P(DeviceSoundServiceTest, TheFirstLongSoundAtAnotherRateIsConvertedAsideToo)
{
    const auto constantOf = [](std::uint32_t rate, std::uint32_t frames) {
        Bytes samples;
        for (std::uint32_t i = 0; i < frames; ++i)
            putU16(samples, static_cast<unsigned>(-8000) & 0xFFFF);
        return pcm16Wav(samples, 1, rate);
    };
    const Bytes oneSecond96k = constantOf(96000, 96000);
    struct Case {
        const char* name;
        std::uint32_t soundRate;
        std::uint32_t openRate;  // 0: the rate asked
    };
    const Case cases[] = {
        {"the stream runs at the rate asked", 96000, 0},
        {"the stream runs at another", 96000, 48000},
        // The request opens the stream to find that it needs converting.
        {"the sound at the rate asked, the stream at another", 44100, 48000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = std::make_shared<FakeOutputState>();
        state->openRate = c.openRate;
        DeviceSoundService first{std::make_unique<FakeAudioOutput>(state, mixes, kTailFrames)};
        state->opensBeforeHold = c.soundRate == 44100 ? 1 : 0;
        holdOpens(true);
        ASSERT_TRUE(first.playImage(constantOf(c.soundRate, c.soundRate), Repeat::Once));
        EXPECT_TRUE(silent(renderCurrent(64))) << "the request prepared the sound itself";
        holdOpens(false);
        ASSERT_TRUE(eventually([&] { return !first.isConverting() && openStreams() == 1; }));
        EXPECT_FALSE(openGaveUpWaiting()) << "the request waited for the stream";
        const std::uint32_t rate = c.openRate != 0 ? c.openRate : 44100;
        EXPECT_EQ(first.outputRate(), static_cast<int>(rate));
        EXPECT_NEAR(settledSample(), -8000 / 32768.0, 1e-3);
        // A second's worth of frames at the stream's rate, less a few, then a few more.
        std::size_t rendered = SoundRenderer::kCrossfadeFrames + 64;
        for (; rendered + 256 < rate - 256; rendered += 256)
            renderCurrent(256);
        EXPECT_GE(first.playedSeconds(), 0.0) << "ended after " << rendered << " frames";
        renderCurrent(1024);
        renderCurrent(256);
        EXPECT_LT(first.playedSeconds(), 0.0) << "still plays after " << rendered + 1024 << " frames";
    }

    // A request while the first conversion runs wins over it.
    state = std::make_shared<FakeOutputState>();
    DeviceSoundService first{std::make_unique<FakeAudioOutput>(state, mixes, kTailFrames)};
    ASSERT_TRUE(first.playImage(oneSecond96k, Repeat::Loop));
    ASSERT_TRUE(first.playImage(steadyTone(4410), Repeat::Loop));
    ASSERT_TRUE(eventually([&] { return !first.isConverting(); }));
    EXPECT_NEAR(settledSample(), 16000 / 32768.0, 1e-3);
}

// The service's own threads (the closer's, the converter's) open and close streams: each tells the
// output when it ends, so that a library that keeps something per thread (SDL) can release it.
TEST_P(DeviceSoundServiceTest, EachThreadOfTheServiceTellsTheOutputItEnds)
{
    auto own = std::make_shared<FakeOutputState>();
    {
        DeviceSoundService withThreads{std::make_unique<FakeAudioOutput>(own, mixes, kTailFrames)};
        ASSERT_TRUE(withThreads.playImage(steadyTone(441), Repeat::Loop));
    }
    const std::lock_guard lock(own->mutex);
    EXPECT_EQ(own->threadsEnded, 2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DeviceSoundServiceTest, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "ThroughASoundServer" : "OneDevice"; });

}  // namespace
}  // namespace tessary::sound
