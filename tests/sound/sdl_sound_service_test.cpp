// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/device_sound_service.h"
#include "platform/sound/sound_render.h"

#include "temp_dir.h"
#include "eventually.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace tessary::sound {
namespace {

using namespace fixtures;
using namespace std::chrono_literals;

constexpr unsigned kDemoFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;
constexpr unsigned kToneFlags = SND_ASYNC | SND_LOOP;

Bytes shortTone(std::uint32_t rate = 44100)
{
    Bytes samples;
    for (int i = 0; i < 64; ++i)
        putU16(samples, static_cast<unsigned>((i % 16 - 8) * 1000) & 0xFFFF);
    return pcm16Wav(samples, 1, rate);
}

bool play(DeviceSoundService& service, const Bytes& image)
{
    return sndPlaySound(service, image.data(), image.size(), kDemoFlags);
}

bool stop(DeviceSoundService& service)
{
    return sndPlaySound(service, "", 0, SND_FILENAME);
}

// The tests run with SDL's dummy driver, whose audio thread calls back at the pace of a device.
// The test environment names it; a run outside it gets it here.
class DeviceSoundServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }

    DeviceSoundService service;
    testing::TempDir dir;
};

// Nothing runs while nothing plays: no device and no audio callback before the first sound, after
// a stop and after a request that cannot be played (once the sound has faded out); the next sound
// opens the device again.
TEST_F(DeviceSoundServiceTest, NoCallbacksWhileNothingPlays)
{
    const Bytes tone = shortTone();
    const Bytes malformed(tone.begin(), tone.begin() + 30);
    EXPECT_FALSE(service.hasDevice());
    const std::pair<const char*, std::function<bool()>> silencers[] = {
        {"stop", [&] { return stop(service); }},
        {"unplayable image", [&] { return !play(service, malformed); }},
        {"typed stop",
         [&] {
             service.stop();
             return true;
         }},
    };
    for (const auto& [what, silence] : silencers) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(play(service, tone));
        ASSERT_TRUE(service.hasDevice());
        const auto frames = service.framesPlayed();
        ASSERT_TRUE(eventually([&] { return service.framesPlayed() > frames; }));

        ASSERT_TRUE(silence());
        EXPECT_FALSE(service.isPlaying());
        // Closed on the closer's thread once the sound's fade-out has been heard.
        ASSERT_TRUE(eventually([&] { return service.openDevices() == 0; }));
        EXPECT_FALSE(service.hasDevice());
        const auto callbacks = service.callbacks();
        std::this_thread::sleep_for(100ms);  // several device buffers
        EXPECT_EQ(service.callbacks(), callbacks);
    }
}

// A sound played once closes the device when it has been played to its end: no callbacks after
// it either. It is played whole first, and the next request opens the device again.
TEST_F(DeviceSoundServiceTest, ASoundPlayedOnceClosesTheDeviceAtItsEnd)
{
    const Bytes tone = shortTone();  // 64 frames
    ASSERT_TRUE(sndPlaySound(service, tone.data(), tone.size(), SND_ASYNC | SND_MEMORY));
    ASSERT_TRUE(eventually([&] { return service.openDevices() == 0; }));
    // 64 frames of sound, then silence for as long as a sound server may still hold it.
    EXPECT_GE(service.framesPlayed(), 44100u / 20) << "closed before the sound server played it";
    const auto callbacks = service.callbacks();
    std::this_thread::sleep_for(100ms);  // several device buffers
    EXPECT_EQ(service.callbacks(), callbacks);
    EXPECT_LT(service.playedSeconds(), 0.0);
    EXPECT_TRUE(service.isPlaying()) << "a sound played once counts until the next request";

    ASSERT_TRUE(play(service, tone));
    EXPECT_TRUE(service.hasDevice());
    const auto frames = service.framesPlayed();
    ASSERT_TRUE(eventually([&] { return service.framesPlayed() > frames + 44100 / 4; }));
    EXPECT_TRUE(service.hasDevice()) << "a loop keeps the device";
}

// Requests land before, as and after a sound played once ends: the device is never closed under
// the sound of a later request, and the last sound played once still closes it at its end. The
// later sound needs converting, which holds its request for a while: the end is reported during
// some of them.
TEST_F(DeviceSoundServiceTest, ARequestAsASoundPlayedOnceEndsKeepsItsOwnSound)
{
    const Bytes tone = shortTone();
    Bytes samples;
    for (int i = 0; i < 4 * 22050; ++i)  // 4 s at 22.05 kHz
        putU16(samples, static_cast<unsigned>((i % 50 - 25) * 500) & 0xFFFF);
    const Bytes slowToPrepare = pcm16Wav(samples, 1, 22050);
    const auto playOnce = [&](const Bytes& image) {
        return sndPlaySound(service, image.data(), image.size(), SND_ASYNC | SND_MEMORY);
    };
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(playOnce(tone));
        // 70 to 185 ms: the tone's end is reported some 120 ms after it started.
        std::this_thread::sleep_for(std::chrono::milliseconds(70 + 5 * i));
        if (i % 3 != 2) {
            ASSERT_TRUE(play(service, slowToPrepare));
            // Long enough for a closer that had been waiting for the request to close the device.
            const auto frames = service.framesPlayed();
            ASSERT_TRUE(eventually([&] { return service.framesPlayed() > frames + 4 * 512; }));
            EXPECT_TRUE(service.hasDevice());
        } else {
            ASSERT_TRUE(playOnce(tone));
            EXPECT_TRUE(eventually([&] { return !service.hasDevice(); }));
        }
    }
}

// The typed requests and the platform-shaped entry reach the same sound.
TEST_F(DeviceSoundServiceTest, TypedRequests)
{
    const Bytes tone = shortTone();
    const std::string file = dir.write("tone.wav", tone);
    ASSERT_TRUE(service.playImage(tone, Repeat::Loop));
    EXPECT_TRUE(service.isPlaying());
    ASSERT_TRUE(service.playFile(file, Repeat::Once));
    EXPECT_TRUE(service.isPlaying());
    EXPECT_FALSE(service.playFile(dir.path("missing.wav").string(), Repeat::Loop));
    EXPECT_FALSE(service.isPlaying());
}

TEST_F(DeviceSoundServiceTest, PlaysAFileByName)
{
    const std::string file = dir.write("tone.wav", shortTone(22050));
    ASSERT_TRUE(sndPlaySound(service, file.c_str(), 0, kToneFlags));
    EXPECT_TRUE(eventually([&] { return service.framesPlayed() > 0; }));
}

// Every request ends the sound that plays, also one that cannot be played itself.
TEST_F(DeviceSoundServiceTest, AnUnplayableRequestEndsTheSoundThatPlays)
{
    const Bytes tone = shortTone();
    const Bytes malformed = Bytes(tone.begin(), tone.begin() + 30);
    const std::string missing = dir.path("missing.wav").string();
    const std::string notWav = dir.write("not.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
    const std::string folder = dir.path("").string();
    const std::string huge = dir.write("huge.wav", tone);
    ASSERT_EQ(::truncate(huge.c_str(), off_t{257} << 20), 0);
    const std::string fifo = dir.path("fifo.wav").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"malformed image", [&] { return play(service, malformed); }},
        {"file beyond the size limit", [&] { return sndPlaySound(service, huge.c_str(), 0, kToneFlags); }},
        {"FIFO", [&] { return sndPlaySound(service, fifo.c_str(), 0, kToneFlags); }},
        {"missing file", [&] { return sndPlaySound(service, missing.c_str(), 0, kToneFlags); }},
        {"file that is no WAV", [&] { return sndPlaySound(service, notWav.c_str(), 0, kToneFlags); }},
        {"folder", [&] { return sndPlaySound(service, folder.c_str(), 0, kToneFlags); }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(play(service, tone));
        ASSERT_TRUE(service.isPlaying());
        EXPECT_FALSE(request());
        EXPECT_FALSE(service.isPlaying());
    }
}

// The play position a cursor follows: within the loop while a loop plays; negative once a sound
// played once is over (it is not repeated), and after a stop.
TEST_F(DeviceSoundServiceTest, PlayedSecondsFollowsTheSoundUntilItEnds)
{
    EXPECT_LT(service.playedSeconds(), 0.0);
    Bytes samples;
    for (int i = 0; i < 4410; ++i)  // 0.1 s
        putU16(samples, static_cast<unsigned>((i % 100 - 50) * 100) & 0xFFFF);
    const Bytes sound = pcm16Wav(samples, 1, 44100);
    const double length = 0.1;

    ASSERT_TRUE(sndPlaySound(service, sound.data(), sound.size(), SND_ASYNC | SND_MEMORY | SND_LOOP));
    EXPECT_GE(service.playedSeconds(), 0.0);
    const auto loopedOnce = [&] { return service.framesPlayed() > 2 * 4410; };
    ASSERT_TRUE(eventually([&] { return loopedOnce() && service.playedSeconds() > 0.0; }));
    EXPECT_LT(service.playedSeconds(), length);

    ASSERT_TRUE(sndPlaySound(service, sound.data(), sound.size(), SND_ASYNC | SND_MEMORY));
    EXPECT_GE(service.playedSeconds(), 0.0);
    EXPECT_TRUE(eventually([&] { return service.playedSeconds() < 0.0; }));
    ASSERT_TRUE(eventually([&] { return !service.hasDevice(); }));  // a repeated sound keeps it
    EXPECT_LT(service.playedSeconds(), 0.0);

    ASSERT_TRUE(sndPlaySound(service, sound.data(), sound.size(), SND_ASYNC | SND_MEMORY | SND_LOOP));
    ASSERT_TRUE(stop(service));
    EXPECT_LT(service.playedSeconds(), 0.0);
}

TEST(DeviceSoundServiceWithoutDevice, EveryRequestSucceedsSilently)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    DeviceSoundService service;
    const Bytes tone = shortTone();
    EXPECT_TRUE(play(service, tone));
    EXPECT_TRUE(sndPlaySound(service, "tv440.wav", 0, kToneFlags));
    EXPECT_TRUE(stop(service));
    EXPECT_FALSE(service.hasDevice());
    EXPECT_FALSE(service.isPlaying());
}

// Under ThreadSanitizer this is the race check of the hand-over between the two threads: requests
// of every kind, back to back, while the callback reads the sound that plays.
TEST_F(DeviceSoundServiceTest, ThousandsOfAlternatingRequestsWhileTheCallbackRuns)
{
    const Bytes tone = shortTone();
    const Bytes slowTone = shortTone(22050);  // converted to the device rate on each request
    const Bytes malformed(tone.begin(), tone.begin() + 40);
    const std::string file = dir.write("tone.wav", tone);
    ASSERT_TRUE(play(service, tone));
    ASSERT_TRUE(eventually([&] { return service.framesPlayed() > 0; }));

    const auto framesBefore = service.framesPlayed();
    for (int i = 0; i < 4000; ++i) {
        switch (i % 5) {
        case 0: play(service, tone); break;
        case 1: play(service, slowTone); break;
        case 2: sndPlaySound(service, file.c_str(), 0, kToneFlags); break;
        case 3: play(service, malformed); break;
        case 4: stop(service); break;
        }
        if (i % 500 == 0)
            std::this_thread::sleep_for(15ms);  // let the callback play more than a buffer
    }
    EXPECT_GT(service.framesPlayed(), framesBefore);
}

// SDL's disk driver writes what the callback renders to a file: the device's output, sample for
// sample. The sound that played, then the new sound from its first frame, repeated exactly; in
// between, the two crossfade over a few milliseconds, with no gap; at the stop, a fade as short.
TEST(DeviceSoundServiceOutput, ANewSoundStartsAtItsBeginningAndRepeatsExactly)
{
    testing::TempDir dir;
    const std::string output = dir.path("output.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);

    constexpr int previousValue = 29491;
    Bytes previousSamples;
    for (int i = 0; i < 20; ++i)
        putU16(previousSamples, previousValue);
    // Stereo, every sample distinct, none silent, none equal to the previous sound's.
    constexpr std::size_t frames = 100;
    Bytes samples;
    std::vector<float> expected;
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        const int value = (static_cast<int>(i) + 1) * 128 * (i % 2 ? -1 : 1);
        putU16(samples, static_cast<unsigned>(value) & 0xFFFF);
        expected.push_back(static_cast<float>(value) / 32768.0f);
    }
    {
        DeviceSoundService service;
        ASSERT_TRUE(play(service, pcm16Wav(previousSamples, 2)));
        if (service.outputRate() != 44100)
            GTEST_SKIP() << "the disk device runs at " << service.outputRate() << " Hz";
        ASSERT_TRUE(eventually([&] { return service.framesPlayed() >= 1000; }));
        ASSERT_TRUE(play(service, pcm16Wav(samples, 2)));
        const auto start = service.framesPlayed();
        ASSERT_TRUE(eventually([&] { return service.framesPlayed() >= start + 20 * frames; }));
        ASSERT_TRUE(stop(service));
    }  // closing the device flushes the file

    std::ifstream file(output, std::ios::binary);
    std::vector<float> rendered;
    for (float sample; file.read(reinterpret_cast<char*>(&sample), sizeof sample);)
        rendered.push_back(sample);

    const float previous = previousValue / 32768.0f;
    auto it = std::find_if(rendered.begin(), rendered.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(it, rendered.end());
    ASSERT_EQ(*it, previous);
    it = std::find_if(it, rendered.end(), [&](float s) { return s != previous; });
    std::size_t matched = 0;
    constexpr std::size_t fadeSamples = SoundRenderer::kCrossfadeFrames * 2;
    for (; it != rendered.end() && matched < fadeSamples; ++it, ++matched) {
        const float in = static_cast<float>(matched / 2 + 1) / (SoundRenderer::kCrossfadeFrames + 1);
        ASSERT_FLOAT_EQ(*it, in * expected[matched % expected.size()] + (1 - in) * previous) << "at sample " << matched;
    }
    for (; it != rendered.end() && *it == expected[matched % expected.size()]; ++it)
        ++matched;
    EXPECT_GE(matched, 20 * expected.size());
    // The stop fades the sound out over a few milliseconds, unless the close came before the
    // callback rendered the fade; silence after it.
    for (std::size_t faded = 0; it != rendered.end() && *it != 0.0f && faded < fadeSamples; ++it, ++faded, ++matched)
        EXPECT_LE(std::abs(*it), std::abs(expected[matched % expected.size()])) << "at sample " << matched;
    EXPECT_TRUE(std::all_of(it, rendered.end(), [](float s) { return s == 0.0f; }));
}

}  // namespace
}  // namespace tessary::sound
