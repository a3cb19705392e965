// The file source on real files: what it reads, and the system's error numbers it passes on.
#include "data/byte_source.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileByteSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("byte_source_test." + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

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
    char piece[4];
    for (;;) {
        const tessary::ByteRead got = source.read(piece);
        ASSERT_EQ(got.error, 0);
        if (got.count == 0)
            break;
        text.append(piece, got.count);
    }
    EXPECT_EQ(text, "first\r\nsecond\r\n");
    EXPECT_NO_THROW(source.close());
    EXPECT_NO_THROW(source.close());
}

TEST_F(FileByteSourceTest, PassesOnTheCauseOfAFailure)
{
    const std::string plainFile = write("plain.dat", "x");
    struct Case {
        const char* name;
        std::string path;
        int openError;  // 0: opens, and the first read fails with readError
        int readError;
    };
    const Case cases[] = {
        {"missing file", (dir_ / "missing.dat").string(), ENOENT, 0},
        {"path through a file", plainFile + "/text.dat", ENOTDIR, 0},
        {"empty name", "", ENOENT, 0},
        // A directory opens for reading; the read is what fails.
        {"directory in place of the file", dir_.string(), 0, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessary::FileByteSource source(c.path);
        EXPECT_EQ(source.isOpen(), c.openError == 0);
        EXPECT_EQ(source.openError(), c.openError);
        if (source.isOpen()) {
            char piece[16];
            const tessary::ByteRead got = source.read(piece);
            EXPECT_EQ(got.count, 0u);
            EXPECT_EQ(got.error, c.readError);
        }
        EXPECT_NO_THROW(source.close());
    }
}

}  // namespace
