// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file source on real files: what it reads, and the system's error numbers it passes on.
#include "data/byte_source.h"
#include "data/errors.h"
#include "support/fifo_release.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

using tessary::testing::FifoRelease;

// Gives each test an empty folder of its own. The process number in the name keeps test programs
// running at the same time apart.
class FileByteSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("byte_source_test." + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    // Removes symbolic links themselves and not what they point to, so the link to a device made
    // below is no danger to the device.
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the bytes unchanged and returns the full path, ready to be passed to a source.
    std::string write(const std::string& name, const std::string& bytes)
    {
        const auto path = (dir_ / name).string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    fs::path dir_;
};

TEST_F(FileByteSourceTest, ReadsTheFileInPiecesToItsEnd)
{
    tessary::FileByteSource source(write("text.dat", "first\r\nsecond\r\n"));
    ASSERT_TRUE(source.isOpen());
    EXPECT_EQ(source.openError(), 0);
    std::string text;
    // Smaller than the 15 bytes of the text, so at least four reads are needed and the pieces cut
    // across the line ends.
    char piece[4];
    for (;;) {
        const tessary::ByteRead got = source.read(piece);
        ASSERT_EQ(got.error, 0);
        // A count of zero without an error marks the end of the file. A read that returns less
        // than the buffer holds does not.
        if (got.count == 0)
            break;
        text.append(piece, got.count);
    }
    EXPECT_EQ(text, "first\r\nsecond\r\n");
    EXPECT_NO_THROW(source.close());
    // Closing a second time must do nothing and raise nothing.
    EXPECT_NO_THROW(source.close());
}

TEST_F(FileByteSourceTest, PassesOnTheCauseOfAFailure)
{
    const std::string plainFile = write("plain.dat", "x");
    const std::string fifo = (dir_ / "fifo.dat").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoRelease release(fifo);
    const std::string linkToZero = (dir_ / "zero.dat").string();
    fs::create_symlink("/dev/zero", linkToZero);
    struct Case {
        const char* name;
        std::string path;
        int openError;
    };
    // Anything but a regular file is refused at the open, as the file layer refuses a folder:
    // reading it could block (FIFO), never end (/dev/zero) or fail half-way (folder).
    const Case cases[] = {
        {"missing file", (dir_ / "missing.dat").string(), ENOENT},
        {"path through a file", plainFile + "/text.dat", ENOTDIR},
        {"empty name", "", ENOENT},
        {"directory in place of the file", dir_.string(), EACCES},
        {"FIFO, no writer", fifo, EACCES},
        {"link to /dev/zero", linkToZero, EACCES},
        {"device", "/dev/null", EACCES},
    };
    // A failed open does not throw: it leaves a source that is not open, keeps the error number,
    // and can still be closed. ENOENT and ENOTDIR are the system's own answers, while a folder
    // could be opened for reading, so its EACCES comes from the source's own refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessary::FileByteSource source(c.path);
        EXPECT_FALSE(source.isOpen());
        EXPECT_EQ(source.openError(), c.openError);
        EXPECT_NO_THROW(source.close());
    }
}

TEST_F(FileByteSourceTest, ReadsAWholeFileIntoABlockOfItsSize)
{
    tessary::FileByteSource source(write("whole.dat", "all of it"));
    ASSERT_TRUE(source.isOpen());
    EXPECT_EQ(source.size(), 9u);
    char head[3];
    // Offset 4 in "all of it" is the o, so three bytes give "of ". The whole-file read that
    // follows must still begin at the first byte.
    EXPECT_EQ(source.readAt(4, head), 3u);
    EXPECT_EQ(std::string(head, 3), "of ");
    // The limit equals the file's size: it is the largest size allowed, not the first one refused.
    const tessary::WholeFile whole = tessary::readWholeFile(source, 9);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.bytes.get()), whole.size), "all of it");
    EXPECT_FALSE(source.isOpen()) << "closed once read";

    tessary::FileByteSource empty(write("empty.dat", ""));
    // An empty file fits even a limit of 0 and yields a null block, so callers must go by the size
    // before touching the bytes.
    const tessary::WholeFile none = tessary::readWholeFile(empty, 0);
    EXPECT_EQ(none.size, 0u);
    EXPECT_EQ(none.bytes, nullptr);
}

TEST_F(FileByteSourceTest, AWholeFileReadRefusesWhatItCannotHoldOrFind)
{
    tessary::FileByteSource large(write("large.dat", "0123456789"));
    // Ten bytes against a limit of nine: one byte too many is refused as a whole, not cut off.
    EXPECT_THROW(tessary::readWholeFile(large, 9), tessary::OutOfMemoryError);

    // A sysfs file reports a size of a page but yields only a few bytes, as a file that shrinks
    // between the size query and the read does.
    tessary::FileByteSource shrinking("/sys/devices/system/cpu/online");
    // Skips where the file is absent or its reported size is not clearly larger than its short
    // content, since then the read would not come up short.
    if (!shrinking.isOpen() || shrinking.size() < 64)
        GTEST_SKIP() << "no sysfs file to read short";
    try {
        // The limit of 1 MiB is far above the reported size, so the failure can only come from the
        // missing bytes and not from the limit.
        tessary::readWholeFile(shrinking, 1 << 20);
        FAIL() << "no failure raised";
    } catch (const tessary::InOutError& error) {
        EXPECT_EQ(error.code(), tessary::InOutError::ReadBeyondEnd);
    }
}

}  // namespace
