// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessary::sim {
namespace {

TEST(CommandLineTest, DemoListsReadAsAscendingNumbers)
{
    const struct {
        const char* text;
        std::vector<int> demos;
    } cases[] = {
        {"7", {7}},   {"1,3,5-7", {1, 3, 5, 6, 7}}, {"11,2,2", {2, 11}}, {"1-11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"9-9", {9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDemoList(c.text), c.demos) << c.text;
}

TEST(CommandLineTest, BadDemoListsAreRejected)
{
    // 0 and 12 lie just outside the demos 1 to 11. An empty item, a descending or half-open range,
    // a sign or a blank makes the whole list invalid; no valid part of it is kept.
    for (const char* text : {"", "0", "12", "1,", ",1", "3-1", "1-", "a", "1.5", "-2", "1--3", "+1 "})
        EXPECT_THROW(parseDemoList(text), std::invalid_argument) << "'" << text << "'";
}

TEST(CommandLineTest, OptionsAndDefaults)
{
    const CommandLine defaults = parseCommandLine({});
    EXPECT_EQ(defaults.output, ".");
    EXPECT_EQ(defaults.demos.size(), 11u);
    EXPECT_FALSE(defaults.help);

    const CommandLine given = parseCommandLine({"--output", "out dir", "-d", "2-3"});
    EXPECT_EQ(given.output, "out dir");
    EXPECT_EQ(given.demos, (std::vector<int>{2, 3}));
    EXPECT_EQ(parseCommandLine({"--output=x", "--demos=4"}).output, "x");
    EXPECT_TRUE(parseCommandLine({"-h"}).help);
    EXPECT_EQ(defaults.frequencyScale, 1.0);
    EXPECT_EQ(parseCommandLine({"-f", "0.95"}).frequencyScale, 0.95);
    EXPECT_EQ(parseCommandLine({"--frequency-scale=1.05"}).frequencyScale, 1.05);

    EXPECT_FALSE(defaults.statorModes);
    EXPECT_TRUE(parseCommandLine({"--stator-modes"}).statorModes);

    EXPECT_FALSE(defaults.runUp);
    const CommandLine runUp = parseCommandLine({"--run-up", "300", "4000", "12", "-d", "9"});
    ASSERT_TRUE(runUp.runUp);
    EXPECT_EQ(runUp.runUp->startSpeed, 300.0);
    EXPECT_EQ(runUp.runUp->endSpeed, 4000.0);
    EXPECT_EQ(runUp.runUp->duration, 12.0);
    EXPECT_EQ(runUp.demos, (std::vector<int>{9}));

    for (auto arguments : std::vector<std::vector<std::string>>{{"--output"},
                                                                {"-d"},
                                                                {"--verbose"},
                                                                {"demo1"},
                                                                {"--output="},
                                                                {"-f", "0"},
                                                                {"-f", "1.05x"},
                                                                {"-f", "nan"},
                                                                {"--frequency-scale="},
                                                                {"--run-up", "300", "4000"},
                                                                {"--run-up", "0", "4000", "12"},
                                                                {"--run-up", "300", "4000", "0"},
                                                                {"--run-up", "300", "20000", "12"},
                                                                {"--run-up", "300", "4000", "x"}})
        EXPECT_THROW(parseCommandLine(arguments), std::invalid_argument) << arguments[0];
}

}  // namespace
}  // namespace tessary::sim
