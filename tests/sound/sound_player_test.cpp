// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/sound_player.h"

#include "data/errors.h"
#include "platform/sound/sound_service.h"
#include "temp_dir.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary {
namespace {

using namespace sound;

std::string text(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

struct Request {
    std::optional<std::string> image;  // playImage: the bytes handed over
    std::string name;                  // playFile: the file name
    unsigned flags = 0;                // the request in the platform's flag form
    std::string heldDuringRequest;     // the player's current image while the service had the request

    bool operator==(const Request&) const = default;
};

void PrintTo(const Request& r, std::ostream* os)
{
    *os << "{image " << (r.image ? "\"" + *r.image + "\"" : "none") << ", name \"" << r.name << "\", flags 0x"
        << std::hex << r.flags << std::dec << ", held \"" << r.heldDuringRequest << "\"}";
}

// Records each request together with what the player holds at that moment: the old image must
// still be there, unchanged, when the request for the next sound is made.
class RecordingService : public SoundService {
public:
    const SoundPlayer* player = nullptr;
    std::vector<Request> requests;

    bool playImage(std::span<const std::uint8_t> image, Repeat repeat) override
    {
        return record({std::string(image.begin(), image.end()), "", SND_ASYNC | SND_MEMORY | loopFlag(repeat), ""});
    }
    bool playFile(const std::string& fileName, Repeat repeat) override
    {
        return record({std::nullopt, fileName, SND_ASYNC | loopFlag(repeat), ""});
    }
    void stop() override { record({std::nullopt, "", SND_FILENAME, ""}); }

private:
    static unsigned loopFlag(Repeat repeat) { return repeat == Repeat::Loop ? SND_LOOP : 0; }
    bool record(Request request)
    {
        request.heldDuringRequest = text(player->currentImage());
        requests.push_back(request);
        return true;
    }
};

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() { service.player = &player; }

    std::string writeFile(const std::string& name, const std::string& contents)
    {
        return dir.write(name, std::vector<char>(contents.begin(), contents.end()));
    }

    testing::TempDir dir;
    RecordingService service;
    SoundPlayer player{service};
};

constexpr unsigned kDemoFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;  // 0x000D
constexpr unsigned kToneFlags = SND_ASYNC | SND_LOOP;               // 0x0009
constexpr unsigned kStopFlags = SND_FILENAME;                       // 0x20000, synchronous

TEST_F(SoundPlayerTest, MakesEachRequestBeforeReleasingTheImageItReplaces)
{
    const std::string demo3 = writeFile("demo3.wav", "sound of demo 3");
    const std::string demo5 = writeFile("demo5.wav", "sound of demo 5");
    const std::string empty = writeFile("empty.wav", "");
    const std::string tone = dir.path("tv440.wav").string();  // the player never opens it

    struct Step {
        const char* what;
        std::function<void()> action;
        Request request;
        std::string heldAfter;
    };
    const std::vector<Step> steps = {
        {"demo 3 from silence",
         [&] { player.PlayDemoSound(demo3); },
         {"sound of demo 3", "", kDemoFlags, ""},
         "sound of demo 3"},
        {"demo 5 replaces demo 3 without a stop",
         [&] { player.PlayDemoSound(demo5); },
         {"sound of demo 5", "", kDemoFlags, "sound of demo 3"},
         "sound of demo 5"},
        {"demo 5 again reads its file again",
         [&] {
             writeFile("demo5.wav", "demo 5, rewritten");
             player.PlayDemoSound(demo5);
         },
         {"demo 5, rewritten", "", kDemoFlags, "sound of demo 5"},
         "demo 5, rewritten"},
        {"the reference tone replaces the demo",
         [&] { player.PlayReferenceTone(tone); },
         {std::nullopt, tone, kToneFlags, "demo 5, rewritten"},
         ""},
        {"the tone again", [&] { player.PlayReferenceTone(tone); }, {std::nullopt, tone, kToneFlags, ""}, ""},
        {"demo 3 after the tone",
         [&] { player.PlayDemoSound(demo3); },
         {"sound of demo 3", "", kDemoFlags, ""},
         "sound of demo 3"},
        {"stop", [&] { player.StopSound(); }, {std::nullopt, "", kStopFlags, "sound of demo 3"}, ""},
        {"stop while silent", [&] { player.StopSound(); }, {std::nullopt, "", kStopFlags, ""}, ""},
        {"demo 3 once more",
         [&] { player.PlayDemoSound(demo3); },
         {"sound of demo 3", "", kDemoFlags, ""},
         "sound of demo 3"},
        {"an empty file asks for no image, which stops",
         [&] { player.PlayDemoSound(empty); },
         {std::nullopt, "", kStopFlags, "sound of demo 3"},
         ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        steps[i].action();
        ASSERT_EQ(service.requests.size(), i + 1);
        EXPECT_EQ(service.requests.back(), steps[i].request);
        EXPECT_EQ(text(player.currentImage()), steps[i].heldAfter);
    }
}

TEST_F(SoundPlayerTest, PlaysAReadOnlyFile)
{
    const std::string demo = writeFile("demo1.wav", "read-only sound");
    std::filesystem::permissions(demo, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    player.PlayDemoSound(demo);
    ASSERT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(service.requests[0].image, "read-only sound");
}

// A failure raises its error before any request: the sound that played goes on and the player
// keeps its image.
struct FailureCase {
    const char* name;
    // Makes the file that fails; nothing when this system cannot make one.
    std::function<std::optional<std::string>(const testing::TempDir&)> makeFile;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<std::string> unreadableFile(const testing::TempDir& dir)
{
    if (::geteuid() == 0)
        return std::nullopt;  // root reads it all the same
    const std::string file = dir.write("locked.wav", std::vector<char>{'x'});
    std::filesystem::permissions(file, std::filesystem::perms::none);
    return file;
}

// A sysfs file reports a size of a page but yields only a few bytes: the read falls short of the
// size asked for, as when the file shrinks between the size query and the read.
std::optional<std::string> shortReadingFile(const testing::TempDir&)
{
    const std::string file = "/sys/devices/system/cpu/online";
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || info.st_size < 64)
        return std::nullopt;
    return file;
}

std::optional<std::string> fifo(const testing::TempDir& dir)
{
    const std::string file = dir.path("fifo.wav").string();
    if (::mkfifo(file.c_str(), 0600) != 0)
        return std::nullopt;
    return file;
}

std::optional<std::string> linkToZero(const testing::TempDir& dir)
{
    const std::string file = dir.path("zero.wav").string();
    std::filesystem::create_symlink("/dev/zero", file);
    return file;
}

class SoundPlayerFailure : public SoundPlayerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SoundPlayerFailure, LeavesTheSoundAndTheImageAsTheyWere)
{
    const FailureCase& c = GetParam();
    const std::optional<std::string> file = c.makeFile(dir);
    if (!file)
        GTEST_SKIP() << "this system cannot make the failing file";
    player.PlayDemoSound(writeFile("demo3.wav", "sound of demo 3"));

    try {
        player.PlayDemoSound(*file);
        FAIL() << "no failure raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), c.message);
        EXPECT_NE(dynamic_cast<const InOutError*>(&error), nullptr);
    }
    EXPECT_EQ(service.requests.size(), 1u);
    EXPECT_EQ(text(player.currentImage()), "sound of demo 3");
}

INSTANTIATE_TEST_SUITE_P(
    SoundPlayer, SoundPlayerFailure,
    ::testing::Values(
        FailureCase{"MissingFile", [](const auto& dir) { return dir.path("demo4.wav").string(); }, "File not found"},
        FailureCase{"PathThroughAFile",
                    [](const auto& dir) { return dir.write("plain", std::vector<char>{'x'}) + "/demo4.wav"; },
                    "Invalid filename"},
        FailureCase{"Folder", [](const auto& dir) { return dir.path("").string(); }, "File access denied"},
        FailureCase{"Fifo", fifo, "File access denied"}, FailureCase{"LinkToZero", linkToZero, "File access denied"},
        FailureCase{"Unreadable", unreadableFile, "File access denied"},
        FailureCase{"ReadFallsShort", shortReadingFile, "Read beyond end of file"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A file beyond the limits of what the service plays (file size, duration, rate, channels) is a
// sound the service would refuse: it goes as no image, which stops the sound, without an error
// and without being read whole.
TEST_F(SoundPlayerTest, ASoundBeyondTheLimitsStopsTheSound)
{
    using namespace sound::fixtures;
    const auto sparse = [&](const std::string& name, const Bytes& header, off_t size) {
        const std::string file = dir.write(name, header);
        EXPECT_EQ(::truncate(file.c_str(), size), 0);
        return file;
    };
    // Eleven minutes of 8-bit mono at 1 kHz, as the data chunk claims and the file holds.
    const Bytes longHeader = riff({chunk("fmt ", formatBody(1, 1, 1000, 1, 8)), chunk("data", {}, 660000)});
    const std::pair<const char*, std::string> cases[] = {
        {"larger than any sound", sparse("huge.wav", {}, off_t{257} << 20)},
        {"longer than ten minutes", sparse("long.wav", longHeader, off_t{660000 + 44})},
        {"three channels",
         dir.write("wide.wav", riff({chunk("fmt ", formatBody(1, 3, 8000, 3, 8)), chunk("data", {1, 2, 3})}))},
        {"rate beyond",
         dir.write("fast.wav", riff({chunk("fmt ", formatBody(1, 1, 800000, 1, 8)), chunk("data", {1})}))},
    };
    const std::string demo3 = writeFile("demo3.wav", "sound of demo 3");
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        player.PlayDemoSound(demo3);
        EXPECT_NO_THROW(player.PlayDemoSound(file));
        EXPECT_EQ(service.requests.back(), (Request{std::nullopt, "", kStopFlags, "sound of demo 3"}));
        EXPECT_TRUE(player.currentImage().empty());
    }
}

}  // namespace
}  // namespace tessary
