// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_source.h"

#include "data/text_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessary::TextScanner;

namespace {

// Every token up to the end of text, "<end>" for the end and "<error N>" for a read failure.
std::vector<std::string> scanAll(tessary::ByteSource& source, std::size_t limit)
{
    TextScanner scanner(source);
    std::vector<std::string> seen;
    for (;;) {
        const TextScanner::Status status = scanner.next(limit);
        if (status == TextScanner::Status::EndOfText) {
            seen.push_back("<end>");
            // The end is final.
            if (scanner.next(limit) != TextScanner::Status::EndOfText)
                seen.push_back("<not final>");
            return seen;
        }
        if (status == TextScanner::Status::ReadError)
            seen.push_back("<error " + std::to_string(scanner.readError()) + ">");
        else
            seen.emplace_back(scanner.token());
    }
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(TextScanner, SplitsAtSeparatorsAndEndsAtCtrlZ)
{
    const std::string controls = {'\0', '\x01', '\x07', '\x1b', '\x1f', '\x7f', '\xff'};
    const struct {
        std::string text;
        std::size_t limit;
        Tokens tokens;
    } cases[] = {
        {"", 64, {"<end>"}},
        {" \t\r\n", 64, {"<end>"}},
        {"1 2\r\n3\t\f4", 64, {"1", "2", "3", "4", "<end>"}},
        // Every byte up to 32 except 26 separates; 127 and 255 are token bytes.
        {controls, 64, {std::string("\x7f\xff"), "<end>"}},
        {std::string("1\0"
                     "2",
                     3)
             + "\x01"
               "3\x1f"
               "4",
         64,
         {"1", "2", "3", "4", "<end>"}},
        {"1 2\x1a"
         "3 4",
         64,
         {"1", "2", "<end>"}},
        {"12\x1a"
         "34",
         64,
         {"12", "<end>"}},
        {"\x1a"
         "1",
         64,
         {"<end>"}},
        // A run longer than the limit is cut; the rest starts the next token.
        {"1234567", 3, {"123", "456", "7", "<end>"}},
        {"123 456", 3, {"123", "456", "<end>"}},
        {std::string(70, '9'), 64, {std::string(64, '9'), std::string(6, '9'), "<end>"}},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 20}) {
            ScriptedSource source(c.text, chunk);
            EXPECT_EQ(scanAll(source, c.limit), c.tokens)
                << "text \"" << c.text << "\" limit " << c.limit << " read " << chunk << " bytes at a time";
        }
    }
}

TEST(TextScanner, KeepsTokensWholeAcrossItsBuffer)
{
    // Far more text than one buffer holds, read in odd-sized pieces, so that many tokens straddle
    // a refill.
    std::string text;
    Tokens expected;
    for (int i = 0; i < 30'000; ++i) {
        expected.push_back("-" + std::to_string(i * 7919) + ".25E-" + std::to_string(i % 300));
        text += expected.back() + (i % 3 ? " " : "\r\n");
    }
    expected.push_back("<end>");
    ScriptedSource source(text, 4093);
    EXPECT_EQ(scanAll(source, 64), expected);
}

TEST(TextScanner, ReportsAReadFailureAndGoesOn)
{
    using Step = ScriptedSource::Step;
    // A failure between tokens, and one that cuts a token: its bytes so far are dropped, and what
    // follows the failure is read as the next token.
    ScriptedSource source(std::vector<Step>{{"1 2 "}, {"", 5}, {"3 45"}, {"", 5}, {"6 7"}});
    EXPECT_EQ(scanAll(source, 64), (Tokens{"1", "2", "<error 5>", "3", "<error 5>", "6", "7", "<end>"}));
}
