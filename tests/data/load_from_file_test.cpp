// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// LoadFromFile on real files: small fixtures written by each test into a fresh folder.
#include "data/errors.h"
#include "data/matrix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The value each element holds before a load, so that an untouched element shows.
double before(int32_t row, int32_t column)
{
    return -(row * 100000.0 + column);
}

// The value a fixture writes for (row, column).
double written(int64_t row, int64_t column)
{
    return row + column / 16.0;
}

std::string valueText(int64_t row, int64_t column)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", written(row, column));
    return text;
}

// Values for the rectangle, column by column, with CR LF after each column.
std::string body(int64_t firstColumn, int64_t lastColumn, int64_t firstRow, int64_t lastRow)
{
    std::string text;
    for (int64_t c = firstColumn; c <= lastColumn; ++c) {
        for (int64_t r = firstRow; r <= lastRow; ++r)
            text += valueText(r, c) + " ";
        text += "\r\n";
    }
    return text;
}

int openDescriptorCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class LoadFromFile : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "matrix-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        for (int32_t c = 1; c <= matrix_.ColCount(); ++c)
            for (int32_t r = 1; r <= matrix_.RowCount(); ++r)
                matrix_.SetElement(r, c, before(r, c));
        descriptors_ = openDescriptorCount();
    }

    void TearDown() override
    {
        // Every path of the reader closes its file.
        EXPECT_EQ(openDescriptorCount(), descriptors_);
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }

    std::string fixture(const std::string& content)
    {
        const std::string path = (folder_ / "demo.mat").string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Checks every element against `expected`(row, column).
    void expectElements(const std::function<double(int32_t, int32_t)>& expected)
    {
        for (int32_t c = 1; c <= matrix_.ColCount(); ++c)
            for (int32_t r = 1; r <= matrix_.RowCount(); ++r)
                ASSERT_EQ(matrix_.GetElement(r, c), expected(r, c)) << "element (" << r << ", " << c << ")";
    }

    void expectUnchanged() { expectElements(before); }

    TMatrix matrix_{4, 8192};
    fs::path folder_;
    int descriptors_ = 0;
};

}  // namespace

TEST_F(LoadFromFile, ReadsAWholeDataSetExactly)
{
    // As a simulation writes it: signed values with 17 significant digits, CR LF.
    std::string content = "1 8192 1 4\r\n";
    char text[40];
    for (int i = 0; i < 4 * 8192; ++i) {
        std::snprintf(text, sizeof text, "% .16E%s", std::sin(i * 0.37) * std::pow(10.0, i % 23 - 11),
                      i % 4 == 3 ? "\r\n" : " ");
        content += text;
    }
    ASSERT_TRUE(matrix_.LoadFromFile(fixture(content)));

    const char* p = content.c_str() + 12;
    char* next = nullptr;
    for (int i = 0; i < 4 * 8192; ++i, p = next)
        ASSERT_EQ(matrix_.data()[i], std::strtod(p, &next)) << "value " << i;
}

TEST_F(LoadFromFile, SetsTheRestToZeroWhereTheTextEnds)
{
    const std::string valuesSixToEleven = " 6 7 8 9 10 11";
    const struct {
        const char* name;
        std::string content;
        int valuesRead;  // elements in storage order that get their written value
    } cases[] = {
        {"a body of 100 values", "1 8192 1 4\n" + body(1, 25, 1, 4), 100},
        {"Ctrl-Z after the tenth value",
         "1 8192 1 4 " + body(1, 2, 1, 4) + valueText(1, 3) + " " + valueText(2, 3) + "\x1a" + body(3, 8192, 1, 4), 10},
        {"a header only", "1 8192 1 4", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(matrix_.LoadFromFile(fixture(c.content)));
        expectElements(
            [&](int32_t r, int32_t col) { return (col - 1) * 4 + r <= c.valuesRead ? written(r, col) : 0.0; });
    }
}

TEST_F(LoadFromFile, TakesTheRectangleTheHeaderNames)
{
    // Nothing at all reads as the header 0 0 0 0, which fits; its one value is dropped.
    EXPECT_TRUE(matrix_.LoadFromFile(fixture("")));
    expectUnchanged();
    EXPECT_TRUE(matrix_.LoadFromFile(fixture(" \r\n\t ")));
    expectUnchanged();
    // A rectangle that runs backwards has no values.
    EXPECT_TRUE(matrix_.LoadFromFile(fixture("5 4 1 4 1 2 3")));
    expectUnchanged();

    // Row 0 and column 0 are read and dropped.
    ASSERT_TRUE(matrix_.LoadFromFile(fixture("0 8192 0 4\r\n" + body(0, 8192, 0, 4))));
    expectElements(written);

    // Dollar hexadecimal names the same rectangle; the values of part of the matrix only.
    TMatrix part(4, 8192);
    ASSERT_TRUE(part.LoadFromFile(fixture("$2 $3 $1 $2 " + body(2, 3, 1, 2))));
    for (int32_t c = 1; c <= 8192; ++c)
        for (int32_t r = 1; r <= 4; ++r)
            ASSERT_EQ(part.GetElement(r, c), c >= 2 && c <= 3 && r <= 2 ? written(r, c) : 0.0);
}

TEST_F(LoadFromFile, RefusesAHeaderBeyondTheMatrix)
{
    for (const char* header : {"1 8193 1 4 ", "1 8192 1 5 ", "$1 $2001 $1 $4 ", "1 2147483647 1 1 "}) {
        SCOPED_TRACE(header);
        EXPECT_FALSE(matrix_.LoadFromFile(fixture(header + body(1, 8192, 1, 4))));
        expectUnchanged();
    }
}

TEST_F(LoadFromFile, SkipsInvalidValuesOneTokenEach)
{
    // "1,5" is one token and one skipped value; 70 digits are two values, the first 64 digits
    // and the remaining 6.
    const std::string seventyDigits = std::string(64, '1') + "222222";
    ASSERT_TRUE(matrix_.LoadFromFile(fixture("1 2 1 4\n1,5 2 NaN 4\n" + seventyDigits + " 7 8")));
    EXPECT_EQ(matrix_.GetElement(1, 1), before(1, 1));
    EXPECT_EQ(matrix_.GetElement(2, 1), 2.0);
    EXPECT_EQ(matrix_.GetElement(3, 1), before(3, 1));
    EXPECT_EQ(matrix_.GetElement(4, 1), 4.0);
    EXPECT_EQ(matrix_.GetElement(1, 2), std::strtod(seventyDigits.substr(0, 64).c_str(), nullptr));
    EXPECT_EQ(matrix_.GetElement(2, 2), 222222.0);
    EXPECT_EQ(matrix_.GetElement(3, 2), 7.0);
    EXPECT_EQ(matrix_.GetElement(4, 2), 8.0);
    EXPECT_EQ(matrix_.GetElement(1, 3), before(1, 3));
}

TEST_F(LoadFromFile, StopsOnAnInvalidHeaderInteger)
{
    for (const char* header : {"1.0 8192 1 4 ", "1 8192 1 -$4 ", "1 8192 1 2147483648 "}) {
        SCOPED_TRACE(header);
        try {
            matrix_.LoadFromFile(fixture(header + body(1, 8192, 1, 4)));
            ADD_FAILURE() << "no error";
        } catch (const tessary::InOutError& error) {
            EXPECT_EQ(error.code(), 106);
            EXPECT_STREQ(error.what(), "Invalid numeric input");
        }
        expectUnchanged();
    }
}

TEST_F(LoadFromFile, StopsOnAValueBeyondTheDoubleRange)
{
    const std::string path = fixture("1 8192 1 4 " + body(1, 2, 1, 4) + "1 2 1E400 4 " + body(4, 8192, 1, 4));
    try {
        matrix_.LoadFromFile(path);
        ADD_FAILURE() << "no error";
    } catch (const tessary::OverflowError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    expectElements([](int32_t r, int32_t c) {
        if (c <= 2)
            return written(r, c);
        if (c == 3 && r <= 2)
            return static_cast<double>(r);
        return before(r, c);
    });
}

TEST_F(LoadFromFile, ReturnsFalseForAFileItCannotOpen)
{
    EXPECT_FALSE(matrix_.LoadFromFile((folder_ / "missing.mat").string()));
    EXPECT_FALSE(matrix_.LoadFromFile(""));
    EXPECT_FALSE(matrix_.LoadFromFile((folder_ / "missing" / "demo.mat").string()));
    expectUnchanged();

    const std::string path = fixture("1 8192 1 4 " + body(1, 8192, 1, 4));
    fs::permissions(path, fs::perms::none);
    if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "this user reads files without read permission (root)";
    }
    EXPECT_FALSE(matrix_.LoadFromFile(path));
    expectUnchanged();
}

TEST_F(LoadFromFile, AFolderIsAFileThatCannotBeOpened)
{
    // Not a regular file: refused at the open, so the loading of the other data sets goes on.
    EXPECT_FALSE(matrix_.LoadFromFile(folder_.string()));
    expectUnchanged();
}
