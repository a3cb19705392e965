// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading from sources that fail on cue, and rectangles far larger than the matrix.
#include "scripted_source.h"

#include "data/errors.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <iterator>
#include <string>

using Step = ScriptedSource::Step;

namespace {

constexpr double kUntouched = -1.0;

void fill(TMatrix& matrix, double value)
{
    for (int32_t c = 1; c <= matrix.ColCount(); ++c)
        for (int32_t r = 1; r <= matrix.RowCount(); ++r)
            matrix.SetElement(r, c, value);
}

// Every element holds `value`; a failure names each element that does not.
void expectAll(const TMatrix& matrix, double value)
{
    for (int32_t column = 1; column <= matrix.ColCount(); ++column)
        for (int32_t row = 1; row <= matrix.RowCount(); ++row)
            EXPECT_EQ(matrix.GetElement(row, column), value) << "(" << row << ", " << column << ")";
}

}  // namespace

TEST(MatrixTextReader, AFailedHeaderReadRaisesTheSystemsCode)
{
    const struct {
        int error;
        int code;
        const char* message;
    } cases[] = {{EIO, EIO, "I/O error 5"}, {EACCES, 5, "File access denied"}};
    for (const auto& c : cases) {
        TMatrix matrix(1, 4);
        fill(matrix, kUntouched);
        ScriptedSource source(std::vector<Step>{{"1 4 "}, {"", c.error}, {"1 1 2 3 4 5"}});
        try {
            tessary::readMatrixText(matrix, source);
            ADD_FAILURE() << "no error for errno " << c.error;
        } catch (const tessary::InOutError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_STREQ(error.what(), c.message);
        }
        for (int32_t column = 1; column <= 4; ++column)
            EXPECT_EQ(matrix.GetElement(1, column), kUntouched);
    }
}

TEST(MatrixTextReader, AFailedValueReadSkipsThatValueOnly)
{
    TMatrix matrix(1, 4);
    fill(matrix, kUntouched);
    ScriptedSource source(std::vector<Step>{{"1 4 1 1\r\n10 20 "}, {"", EIO}, {"30 40"}});
    EXPECT_TRUE(tessary::readMatrixText(matrix, source));
    EXPECT_EQ(matrix.GetElement(1, 1), 10.0);
    EXPECT_EQ(matrix.GetElement(1, 2), 20.0);
    EXPECT_EQ(matrix.GetElement(1, 3), kUntouched);
    EXPECT_EQ(matrix.GetElement(1, 4), 30.0);
}

TEST(MatrixTextReader, EndsAHugeRectangleWithoutVisitingEveryPosition)
{
    // Lower bounds at the bottom of the 32-bit range make a rectangle of about 2^63 positions;
    // after the end of text only the part inside the matrix matters.
    const char* const texts[] = {
        "-2147483648 3 -2147483648 2 1 2 3",
        "1 3 -2147483648 2 1 2 3",
        "-2147483648 3 1 2 1 2 3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TMatrix matrix(2, 3);
        fill(matrix, kUntouched);
        ScriptedSource source(text);
        EXPECT_TRUE(tessary::readMatrixText(matrix, source));
        // The three values go to positions outside the matrix; everything inside ends as 0.0.
        expectAll(matrix, 0.0);
    }
}

TEST(MatrixTextReader, ReadsNothingForAnEmptyRectangle)
{
    // The second has rows 2 to 1 under 2^31 columns: no value is read, and no column is walked.
    for (const char* text : {"3 1 1 2 5 6", "-2147483648 3 2 1 5 6"}) {
        SCOPED_TRACE(text);
        TMatrix matrix(2, 3);
        fill(matrix, kUntouched);
        ScriptedSource source(text);
        EXPECT_TRUE(tessary::readMatrixText(matrix, source));
        expectAll(matrix, kUntouched);
    }
}

TEST(MatrixTextReader, JudgesEachWholeTokenWhereverTheReadsEnd)
{
    // Tokens that begin like a number but are not one, or end where a number could go on, each
    // read whole or a byte at a time, so that the end of the buffered bytes falls inside them.
    const struct {
        const char* token;
        double value;  // kUntouched: skipped as invalid
    } cases[] = {
        {"1e5x", kUntouched},   {"5.", kUntouched},   {"1.5e", kUntouched}, {"1e5.5", kUntouched}, {"-inf", kUntouched},
        {"nan(1)", kUntouched}, {"12-3", kUntouched}, {"+5", 5.0},          {"-E5", -0.0},         {"-.5", -0.5},
        {"2.5E-3", 0.0025},     {"1e-400", 0.0},      {"0.1", 0.1},
    };
    constexpr int kCount = static_cast<int>(std::size(cases));
    std::string text = "1 " + std::to_string(kCount) + " 1 1\r\n";
    for (const auto& c : cases)
        text += std::string(c.token) + " ";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
        SCOPED_TRACE(chunk);
        TMatrix matrix(1, kCount);
        fill(matrix, kUntouched);
        ScriptedSource source(text, chunk);
        ASSERT_TRUE(tessary::readMatrixText(matrix, source));
        for (int column = 1; column <= kCount; ++column) {
            const double value = matrix.GetElement(1, column);
            EXPECT_EQ(std::signbit(value), std::signbit(cases[column - 1].value)) << cases[column - 1].token;
            EXPECT_EQ(value, cases[column - 1].value) << cases[column - 1].token;
        }
    }
}

TEST(MatrixTextReader, EndsTheTextAtCtrlZRightAfterANumber)
{
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{1} << 20}) {
        TMatrix matrix(1, 3);
        fill(matrix, kUntouched);
        ScriptedSource source("1 3 1 1 4.5\x1a"
                              "6 7",
                              chunk);
        ASSERT_TRUE(tessary::readMatrixText(matrix, source));
        // "4.5" followed by Ctrl-Z is one token, then the text ends: the rest is 0.0.
        EXPECT_EQ(matrix.GetElement(1, 1), 4.5);
        EXPECT_EQ(matrix.GetElement(1, 2), 0.0);
        EXPECT_EQ(matrix.GetElement(1, 3), 0.0);
    }
}
