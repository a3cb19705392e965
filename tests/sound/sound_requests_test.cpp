// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform-shaped request over the typed service, and the latency model of the outputs.
#include "platform/sound/output_latency.h"
#include "platform/sound/sound_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessary::sound {
namespace {

// Checks, without opening a device, how flag-style play requests become typed service calls and
// how output facts become queue and tail lengths in frames. The recorder stands in for the
// service: each call is written down as one line of text, and both play methods return a preset
// answer. The request test passes it to sndPlaySound and compares the recorded text and the
// returned value. The latency tests need no recorder and compare plain results from tables.
class TypedRecorder final : public SoundService {
public:
    bool playImage(std::span<const std::uint8_t> image, Repeat repeat) override
    {
        calls.push_back("image " + std::string(image.begin(), image.end()) + loopText(repeat));
        return answer;
    }
    bool playFile(const std::string& fileName, Repeat repeat) override
    {
        calls.push_back("file " + fileName + loopText(repeat));
        return answer;
    }
    void stop() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
    bool answer = false;  // what a play request says: the adapter passes it on

private:
    static std::string loopText(Repeat repeat) { return repeat == Repeat::Loop ? ", looped" : ", once"; }
};

TEST(FlagRequests, ReachTheTypedRequests)
{
    // There is no terminating zero, so the image's extent comes from the length alone: length 3
    // must record "RIF".
    const char image[] = {'R', 'I', 'F', 'F'};
    struct Case {
        const char* what;
        const void* sound;
        std::size_t length;
        unsigned flags;
        const char* call;
        bool result;
    };
    // SND_MEMORY selects image or file. For a file name the length has no effect, as 99 and 0
    // show; for an image, length 0 means stop.
    const Case cases[] = {
        {"demo sound", image, 4, SND_ASYNC | SND_MEMORY | SND_LOOP, "image RIFF, looped", false},
        {"image played once", image, 4, SND_ASYNC | SND_MEMORY, "image RIFF, once", false},
        {"SND_ASYNC implied", image, 3, SND_MEMORY | SND_LOOP, "image RIF, looped", false},
        {"reference tone", "tv440.wav", 99, SND_ASYNC | SND_LOOP, "file tv440.wav, looped", false},
        {"file played once", "tv440.wav", 0, SND_ASYNC, "file tv440.wav, once", false},
        {"stop: an empty name", "", 0, SND_FILENAME, "stop", true},
        {"a null name", nullptr, 0, SND_ASYNC | SND_LOOP, "stop", true},
        {"an empty image", image, 0, SND_ASYNC | SND_MEMORY | SND_LOOP, "stop", true},
        {"a null image", nullptr, 4, SND_ASYNC | SND_MEMORY | SND_LOOP, "stop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedRecorder service;
        // The recorder answers false here, so a true result can only come from the stop path,
        // whose service call returns nothing.
        EXPECT_EQ(sndPlaySound(service, c.sound, c.length, c.flags), c.result);
        // Comparing the whole list also proves that a play request makes no extra stop call first.
        EXPECT_EQ(service.calls, std::vector<std::string>{c.call});
    }
    TypedRecorder playing;
    playing.answer = true;
    EXPECT_TRUE(sndPlaySound(playing, "tv440.wav", 0, SND_ASYNC | SND_LOOP)) << "the service's answer";
}

TEST(OutputLatency, PulseAudioVariable)
{
    // Leading digits count and a unit after them is ignored; unset, empty, negative or non-numeric
    // text gives 0, and large values are capped at 10000.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {nullptr, 0}, {"", 0}, {"200", 200}, {"45ms", 45}, {"abc", 0}, {"-5", 0}, {"0", 0}, {"99999", 10000},
    };
    for (const auto& [value, milliseconds] : cases) {
        SCOPED_TRACE(value ? value : "unset");
        EXPECT_EQ(pulseLatencyMilliseconds(value), milliseconds);
    }
}

TEST(OutputLatency, QueueAndTail)
{
    struct Case {
        const char* what;
        OutputLatencyFacts facts;
        std::size_t queuedFrames;
        std::uint64_t tailFrames;
    };
    // First row: half of 200 ms at 44100 is 4410 frames, plus 512; the tail is 11025 + 1024 =
    // 12049. With the last fact false the queue is 0, but the tail still includes the latency.
    const Case cases[] = {
        // Half the latency and a buffer ahead; after the end the latency, 50 ms and two buffers.
        {"PulseAudio, 200 ms", {44100, 512, 200, true}, 4410 + 512, 44100 * 250 / 1000 + 1024},
        {"PulseAudio, 100 ms at 48 kHz", {48000, 512, 100, true}, 2400 + 512, 7200 + 1024},
        {"PulseAudio, no latency asked", {44100, 512, 0, true}, 512, 2205 + 1024},
        {"a queue not known", {44100, 512, 200, false}, 0, 44100 * 250 / 1000 + 1024},
        {"a device of its own", {48000, 1024, 0, false}, 0, 2400 + 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StreamFormat format = outputLatency(c.facts);
        EXPECT_EQ(format.rate, c.facts.rate);
        EXPECT_EQ(format.queuedFrames, c.queuedFrames);
        EXPECT_EQ(format.tailFrames, c.tailFrames);
    }
}

}  // namespace
}  // namespace tessary::sound
