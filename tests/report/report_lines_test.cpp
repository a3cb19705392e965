// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_source.h"

#include "data/errors.h"
#include "data/report_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tessary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::MemorySource;
using Lines = std::vector<std::string>;

Lines readAll(ByteSource& source)
{
    LineReader reader(source);
    Lines lines;
    for (std::string line; reader.readLine(line);)
        lines.push_back(line);
    return lines;
}

struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

std::vector<SplitCase> splitCases()
{
    using namespace std::string_literals;
    const std::string longLine(20000, 'x');  // longer than the reader's buffer
    return {
        {"CR LF ends lines, no empty line after the last", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR ends a line", "a\rb", {"a", "b"}},
        {"last line without a line end", "a\r\nb", {"a", "b"}},
        {"trailing lone CR adds no line", "a\r", {"a"}},
        {"LF-only file is one line", "a\nb\n", {"a\nb\n"}},
        {"LF ahead of the CR stays in the line", "a\n\r\nb", {"a\n", "b"}},
        {"only one LF belongs to the line end", "a\r\n\nb", {"a", "\nb"}},
        {"empty lines inside", "a\r\n\r\n\rb", {"a", "", "", "b"}},
        {"CR CR LF", "a\r\r\n", {"a", ""}},
        {"a lone line end is one empty line", "\r\n", {""}},
        {"Ctrl-Z mid-line ends the text",
         "ab\x1a"
         "cd\r\nef",
         {"ab"}},
        {"Ctrl-Z at a line start",
         "a\r\n\x1a"
         "b\r\n",
         {"a"}},
        {"Ctrl-Z between CR and LF", "a\r\x1a\nb", {"a"}},
        {"empty file", "", {}},
        {"file that starts with Ctrl-Z",
         "\x1a"
         "a\r\n",
         {}},
        {"NUL, tab and high bytes are characters", "\0\t\xb5\xff\r\n"s, {"\0\t\xb5\xff"s}},
        {"line longer than the buffer", longLine + "\r\n" + "y", {longLine, "y"}},
    };
}

// Every case again with the bytes trickling in, so that each line end and Ctrl-Z also falls on
// the border between two reads.
TEST(LineReader, SplitsTextIntoLines)
{
    for (const SplitCase& c : splitCases()) {
        for (std::size_t largestRead : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", reads of at most " << largestRead << " bytes");
            MemorySource source(c.text, {.largestRead = largestRead == 0 ? c.text.size() + 1 : largestRead});
            EXPECT_EQ(readAll(source), c.lines);
        }
    }
}

// The report step lists each line as soon as it has it; that needs the reader to hand out a line
// without reading past its end, and to read nothing after a Ctrl-Z.
TEST(LineReader, ReadsNoFurtherThanTheLineAskedFor)
{
    MemorySource endsAfterCr("a\r", {.failAfterBytes = true});
    LineReader reader(endsAfterCr);
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "a");
    EXPECT_THROW(reader.readLine(line), InOutError);

    MemorySource endsWithCtrlZ("a\r\nb\x1a", {.largestRead = 1, .failAfterBytes = true});
    EXPECT_THAT(readAll(endsWithCtrlZ), ElementsAre("a", "b"));
}

TEST(LineReader, PassesAFailedReadOnAndKeepsTheLinesBefore)
{
    MemorySource source("a\r\nb\r\nunfinished", {.largestRead = 4, .failAfterBytes = true});
    LineReader reader(source);
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "b");
    try {
        reader.readLine(line);
        FAIL() << "the failed read was swallowed";
    } catch (const InOutError& error) {
        EXPECT_EQ(error.code(), EIO);
    }
}

}  // namespace
}  // namespace tessary
