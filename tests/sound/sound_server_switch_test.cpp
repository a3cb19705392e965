// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The service through a sound server (PulseAudio, a private one with a null sink), on the output
// that speaks to it through its own client library.
#include "platform/sound/device_sound_service.h"

#include "private_sound_server.h"
#include "eventually.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <stdlib.h>

namespace tessary::sound {
namespace {

using namespace fixtures;
using namespace std::chrono_literals;

Bytes loopTone(int period)
{
    Bytes samples;
    for (int i = 0; i < 4410; ++i)
        putU16(samples, static_cast<unsigned>((i % period - period / 2) * 400) & 0xFFFF);
    return pcm16Wav(samples, 1, 44100);
}

class SoundServerSwitchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<testing::PrivateSoundServer>();
        if (server_->address().empty())
            return;
        ::setenv("PULSE_SERVER", server_->address().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        if (server_->address().empty())
            GTEST_SKIP() << "no PulseAudio server could be started";
    }

    bool play(DeviceSoundService& service, const Bytes& image, bool loop = true)
    {
        return service.playImage(image, loop ? Repeat::Loop : Repeat::Once);
    }

    static inline std::unique_ptr<testing::PrivateSoundServer> server_;
};

// Through the server's own client library, one stream at a time: a new sound takes it over at once
// and plays on; a stop fades the sound out and gives the stream up, and once closed no callback runs.
TEST_F(SoundServerSwitchTest, EachSoundTakesTheStreamOverAndAStopClosesIt)
{
    DeviceSoundService service;
    const Bytes first = loopTone(100);
    const Bytes second = loopTone(60);
    ASSERT_TRUE(play(service, first));
    ASSERT_EQ(service.openDevices(), 1) << "the server refused a stream";
    ASSERT_TRUE(eventually([&] { return service.framesPlayed() > 4410; }));

    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(play(service, i % 2 ? first : second));
        EXPECT_EQ(service.openDevices(), 1);
    }
    const auto frames = service.framesPlayed();
    EXPECT_TRUE(eventually([&] { return service.framesPlayed() > frames + 4410; })) << "the new sound stalled";

    service.stop();
    // The stream closes once the server has played the sound's fade-out.
    ASSERT_TRUE(eventually([&] { return service.openDevices() == 0; }));
    EXPECT_FALSE(service.hasDevice());
    const auto callbacks = service.callbacks();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(service.callbacks(), callbacks);
}

// A sound played once closes its device after the server has played it, also when it replaced a
// loop; what follows opens a device again.
TEST_F(SoundServerSwitchTest, ASoundPlayedOnceEndsWithNoDeviceOpen)
{
    DeviceSoundService service;
    ASSERT_TRUE(play(service, loopTone(100)));
    ASSERT_TRUE(play(service, loopTone(60), false));
    EXPECT_TRUE(eventually([&] { return service.openDevices() == 0; }));
    EXPECT_LT(service.playedSeconds(), 0.0);
    ASSERT_TRUE(play(service, loopTone(100)));
    EXPECT_EQ(service.openDevices(), 1);
}

}  // namespace
}  // namespace tessary::sound
