// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The labelled ticks of a logarithmic axis at any zoom: a few round values in view, never none.
#include "platform/chart/value_axis_ticks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps only the ticks that carry a label, in the order they are returned; the expected lists
// below rely on ascending values.
std::vector<double> labelled(double from, double to)
{
    std::vector<double> values;
    for (const tessary::chart::LogTick& tick : tessary::chart::logAxisTicks(from, to))
        if (tick.labelled)
            values.push_back(tick.value);
    return values;
}

TEST(LogAxisTicks, LabelRoundValuesAtEveryZoom)
{
    struct Case {
        const char* what;
        double from, to;
        std::vector<double> expected;
    };
    // The narrower the span, the finer the labels: whole decades over a factor of 1000, steps of
    // 500 from 700 to 2700, and steps of 0.1 within a single hertz. An end that is itself a round
    // value, such as 1300 or 440.9, must be labelled too.
    const Case cases[] = {
        {"the whole audible range: the decades", 20, 20000, {100, 1000, 10000}},
        {"two decades: 1, 2 and 5 of each", 100, 10000, {100, 200, 500, 1000, 2000, 5000, 10000}},
        {"a decade not in view", 700, 2700, {1000, 1500, 2000, 2500}},
        {"well inside one", 1300, 1900, {1300, 1400, 1500, 1600, 1700, 1800, 1900}},
        {"a few hertz", 440.2, 440.9, {440.2, 440.3, 440.4, 440.5, 440.6, 440.7, 440.8, 440.9}},
    };
    for (const Case& c : cases) {
        const std::vector<double> values = labelled(c.from, c.to);
        // Must stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(values.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-9 * c.expected[i]) << c.what;
    }
}

TEST(LogAxisTicks, UnlabelledTicksFillTheDecadesOfAWideSpan)
{
    const auto ticks = tessary::chart::logAxisTicks(20, 20000);
    EXPECT_EQ(ticks.front(), (tessary::chart::LogTick{20, false}));
    EXPECT_EQ(ticks.back(), (tessary::chart::LogTick{20000, false}));
    EXPECT_EQ(ticks.size(), 8u + 9 + 9 + 2);  // 20..90, 100..900, 1000..9000, 10000 and 20000
}

TEST(LogAxisTicks, NothingForSpansThatAreNone)
{
    // Zero and negative values have no logarithm, and an equal or reversed pair spans nothing. The
    // first pair is spelled out so that the type of the others follows from it.
    for (auto [from, to] : {std::pair{0.0, 100.0}, {-5.0, 100.0}, {100.0, 100.0}, {200.0, 100.0}})
        EXPECT_TRUE(tessary::chart::logAxisTicks(from, to).empty()) << from << " to " << to;
}

}  // namespace
