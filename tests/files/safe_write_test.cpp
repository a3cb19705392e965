// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The safe writer against what a user's folder can hold: a full disk, a read-only or foreign
// folder, links and leftovers where the writer puts its temporaries, a folder in the file's place.
// Whatever happens, the target holds its old bytes or the whole new ones, no file outside it
// changes, no temporary stays, and a failure names the file and the reason.
#include "data/safe_write.h"
#include "support/private_mounts.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace fs = std::filesystem;

namespace {

using tessary::testing::mountSmallDisk;
using tessary::testing::remountReadOnly;
using tessary::testing::runInChild;
using tessary::testing::TemporaryFolder;

constexpr std::size_t kSmallDisk = 64 * 1024;

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Permission checks then apply to this process as to anyone else, root included.
bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    return ::syscall(SYS_capset, &header, none) == 0;
}

const std::string kOld = "old contents\r\n";
const std::string kVictim = "not to be touched\r\n";
const std::string kNew(200 * 1024, 'n');  // more than the small disk holds

// The folder the test saves into, and how it is prepared before the save.
enum class Folder { Plain, SmallDisk, ReadOnly, NotOurs };

struct Place {
    fs::path folder;  // where the save goes; a mount point for the small and read-only disks
    fs::path target;
    fs::path victim;  // a file outside the folder that nothing may change
};

bool prepare(Folder kind, const Place& place, const std::function<void(const Place&)>& plant)
{
    if ((kind == Folder::SmallDisk || kind == Folder::ReadOnly) && !mountSmallDisk(place.folder, kSmallDisk))
        return false;
    put(place.target, kOld);
    plant(place);
    if (kind == Folder::ReadOnly)
        return remountReadOnly(place.folder);
    if (kind == Folder::NotOurs)
        return ::chmod(place.folder.c_str(), 0555) == 0 && dropCapabilities();
    return true;
}

struct Case {
    const char* name;
    Folder folder;
    std::function<void(const Place&)> plant;  // beside the old target, which is there already
    std::string reason;                       // the failure's reason, empty when the save succeeds
    std::set<std::string> namesAfter;         // the folder's entries after the save
};

// Checks the outcome of one case in the child; returns what went wrong.
std::string runCase(const Case& c, const Place& place)
{
    if (!prepare(c.folder, place, c.plant))
        return "could not prepare the folder";
    std::string message;
    try {
        tessary::writeFileSafely(place.target, kNew);
    } catch (const tessary::WriteError& error) {
        message = error.message();
    }
    std::string wrong;
    const std::string expected = c.reason.empty() ? "" : "Cannot write \"" + place.target.string() + "\": " + c.reason;
    if (message != expected)
        wrong += " message \"" + message + "\" instead of \"" + expected + "\";";
    const bool isFile = fs::is_regular_file(fs::symlink_status(place.target));
    if (c.reason.empty() && (!isFile || bytesOf(place.target) != kNew))
        wrong += " the new file is not in place;";
    if (!c.reason.empty() && isFile && bytesOf(place.target) != kOld)
        wrong += " the old file changed;";
    if (bytesOf(place.victim) != kVictim)
        wrong += " a file outside the target changed;";
    if (namesIn(place.folder) != c.namesAfter)
        wrong += " other files left or removed in the folder;";
    return wrong;
}

TEST(SafeWriteTest, TheTargetIsOldOrWholeNeverAMix)
{
    const auto linkToVictim = [](const std::string& name) {
        return [name](const Place& place) { fs::create_symlink(place.victim, place.folder / name); };
    };
    const std::string ours = tessary::temporaryNamePrefix("demo5.mat");
    const std::vector<Case> cases = {
        {"free space", Folder::Plain, [](const Place&) {}, "", {"demo5.mat"}},
        {"full disk", Folder::SmallDisk, [](const Place&) {}, "No space left on device", {"demo5.mat"}},
        {"read-only folder", Folder::ReadOnly, [](const Place&) {}, "Read-only file system", {"demo5.mat"}},
        {"folder not ours", Folder::NotOurs, [](const Place&) {}, "Permission denied", {"demo5.mat"}},
        {"link at the target",
         Folder::Plain,
         [](const Place& place) {
             fs::remove(place.target);
             fs::create_symlink(place.victim, place.target);
         },
         "",
         {"demo5.mat"}},
        // A link where an older writer put its one fixed temporary, and one under our own
        // pattern: the first stays untouched, the second is cleared away as a leftover.
        {"links at temporary names",
         Folder::Plain,
         [&](const Place& place) {
             linkToVictim("demo5.mat.part")(place);
             linkToVictim(ours + "AAAAAA")(place);
         },
         "",
         {"demo5.mat", "demo5.mat.part"}},
        {"leftover of a killed save",
         Folder::Plain,
         [&](const Place& place) { put(place.folder / (ours + "x9Zq0B"), "half"); },
         "",
         {"demo5.mat"}},
        {"folder at the target",
         Folder::Plain,
         [](const Place& place) {
             fs::remove(place.target);
             fs::create_directory(place.target);
             put(place.target / "inside", kOld);
         },
         "Is a directory",
         {"demo5.mat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder scratch("safe-write");
        ASSERT_FALSE(scratch.path().empty());
        const Place place{scratch.path() / "save", scratch.path() / "save" / "demo5.mat", scratch.path() / "victim"};
        fs::create_directory(place.folder);
        fs::permissions(place.folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                          | fs::perms::others_read | fs::perms::others_exec);
        put(place.victim, kVictim);
        const auto run = runInChild([&] { return runCase(c, place); },
                                    c.folder == Folder::SmallDisk || c.folder == Folder::ReadOnly);
        ASSERT_TRUE(run.available) << "no mount namespace on this machine";
        EXPECT_EQ(run.verdict, "");
    }
}

TEST(SafeWriteTest, ASetIsReplacedOnlyWhenEveryFileIsWritten)
{
    TemporaryFolder scratch("safe-write-set");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path folder = scratch.path();
    const auto run = runInChild([&]() -> std::string {
        if (!mountSmallDisk(folder, kSmallDisk))
            return "no small disk";
        const std::vector<fs::path> paths = {folder / "demo5.mat", folder / "demo5w.dat", folder / "demo5.wav"};
        for (const fs::path& path : paths)
            put(path, kOld);
        const std::string small(1024, 's');
        const std::vector<tessary::FileToWrite> set = {{paths[0], small}, {paths[1], small}, {paths[2], kNew}};
        std::string message;
        try {
            tessary::writeFilesSafely(set);
        } catch (const tessary::WriteError& error) {
            message = error.message();
        }
        std::string wrong;
        if (message != "Cannot write \"" + paths[2].string() + "\": No space left on device")
            wrong += " message \"" + message + "\";";
        for (const fs::path& path : paths)
            if (bytesOf(path) != kOld)
                wrong += " " + path.filename().string() + " changed;";
        if (namesIn(folder) != std::set<std::string>{"demo5.mat", "demo5w.dat", "demo5.wav"})
            wrong += " temporaries left;";
        return wrong;
    });
    ASSERT_TRUE(run.available) << "no mount namespace on this machine";
    EXPECT_EQ(run.verdict, "");
}

TEST(SafeWriteTest, ANewFileGetsTheUsualModeAndAReplacedOneKeepsItsOwn)
{
    TemporaryFolder scratch("safe-write-mode");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path fresh = scratch.path() / "fresh.wav";
    const fs::path kept = scratch.path() / "kept.wav";
    put(kept, kOld);
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
    const mode_t mask = ::umask(022);
    tessary::writeFileSafely(fresh, "new");
    tessary::writeFileSafely(kept, "new");
    ::umask(mask);
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms(0600));
    EXPECT_EQ(bytesOf(kept), "new");
}

}  // namespace

namespace {

// The rename of a set failing part-way: the renames already made are undone from the old files'
// second names, and only what cannot be undone is left, named in the message.
TEST(SafeWriteTest, ARenameFailingPartWayPutsTheSetBack)
{
    struct RenameCase {
        const char* name;
        std::vector<bool> existedBefore;  // per file of the set
        std::set<int> failingRenames;     // 1-based calls to rename, the putting back included
        std::vector<bool> newAfter;       // per file: holds the new bytes afterwards
    };
    const std::vector<RenameCase> cases = {
        {"the second of three fails", {true, true, true}, {2}, {false, false, false}},
        {"the third fails, the files were not there", {false, true, false}, {3}, {false, false, false}},
        // The second failure is the putting back of the first file: it stays new, and says so.
        {"putting back fails too", {true, true, true}, {2, 3}, {true, false, false}},
    };
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder scratch("safe-write-rename");
        ASSERT_FALSE(scratch.path().empty());
        const std::vector<fs::path> paths = {scratch.path() / "demo5.mat", scratch.path() / "demo5w.dat",
                                             scratch.path() / "demo5.wav"};
        std::set<std::string> namesBefore;
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (c.existedBefore[i]) {
                put(paths[i], kOld);
                namesBefore.insert(paths[i].filename().string());
            }
        const std::vector<tessary::FileToWrite> set = {{paths[0], "new"}, {paths[1], "new"}, {paths[2], "new"}};
        int calls = 0;
        const auto failing = [&](const char* from, const char* to) {
            if (c.failingRenames.contains(++calls)) {
                errno = EIO;
                return -1;
            }
            return ::rename(from, to);
        };
        std::string message;
        try {
            tessary::writeFilesSafely(set, failing);
        } catch (const tessary::WriteError& error) {
            message = error.message();
        }
        std::string replaced;
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (c.newAfter[i])
                replaced += (replaced.empty() ? "; these files were replaced nonetheless: \"" : ", \"")
                            + paths[i].string() + "\"";
        const fs::path& failed = paths[std::size_t(*c.failingRenames.begin() - 1)];
        EXPECT_EQ(message, "Cannot write \"" + failed.string() + "\": Input/output error" + replaced);
        std::set<std::string> namesAfter;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i].filename().string());
            if (c.newAfter[i])
                EXPECT_EQ(bytesOf(paths[i]), "new");
            else if (c.existedBefore[i])
                EXPECT_EQ(bytesOf(paths[i]), kOld);
            else
                EXPECT_FALSE(fs::exists(paths[i]));
            if (c.newAfter[i] || c.existedBefore[i])
                namesAfter.insert(paths[i].filename().string());
        }
        EXPECT_EQ(namesIn(scratch.path()), namesAfter) << "temporaries or second names left behind";
    }
}

}  // namespace
