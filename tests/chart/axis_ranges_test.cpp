// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chart/axis_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tessary::chart::AxisRanges;
using tessary::chart::Coordinate;
using tessary::chart::Span;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");

TEST(FittedSpan, SpansTheChosenCoordinateOfEverySeries)
{
    const QList<QPointF> pressure{{1, -0.5}, {2, 0.25}, {3, 0.0}};
    const QList<QPointF> force{{0.5, 120}, {4, 80}};
    const QList<QPointF> none;

    EXPECT_EQ(fittedSpan({&pressure, &force}, Coordinate::X), (Span{0.5, 4}));
    EXPECT_EQ(fittedSpan({&pressure}, Coordinate::Y), (Span{-0.5, 0.25}));
    EXPECT_EQ(fittedSpan({&none, &force}, Coordinate::Y), (Span{80, 120}));
}

TEST(FittedSpan, DegenerateInputStillGivesAnAxisOfWidth)
{
    struct Case {
        const char* name;
        QList<QPointF> points;
        Span expected;
    };
    const Case cases[] = {
        {"no points", {}, {0, 1}},
        {"all at the origin, as from a data set never filled", {{0, 0}, {0, 0}}, {-1, 1}},
        {"one value", {{0, 4}, {0, 4}}, {2, 6}},
        {"one negative value", {{0, -4}}, {-6, -2}},
        {"non-finite values passed over", {{0, nan}, {0, 1}, {0, inf}, {0, 3}, {0, -inf}}, {1, 3}},
        {"nothing finite", {{0, nan}}, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedSpan({&c.points}, Coordinate::Y), c.expected) << c.name;
}

TEST(Interpolated, RunsFromOneSetOfRangesToTheOther)
{
    const AxisRanges from{{0, 100}, {-1, 1}, {0, 400}};
    const AxisRanges to{{20, 40}, {0, 0.5}, {100, 200}};
    EXPECT_EQ(interpolated(from, to, 0.0), from);
    EXPECT_EQ(interpolated(from, to, 1.0), to);
    EXPECT_EQ(interpolated(from, to, 0.5), (AxisRanges{{10, 70}, {-0.5, 0.75}, {50, 300}}));
}

TEST(TickInterval, IsOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        Span span;
        int target;
        double interval;
        int decimals;
    };
    const Case cases[] = {
        {{0.09, 81.89}, 10, 10, 0},  {{-0.486, 0.486}, 8, 0.1, 1}, {{0, 400}, 8, 50, 0},
        {{0, 1}, 8, 0.1, 1},         {{20, 21}, 10, 0.1, 1},       {{-3e-4, 3e-4}, 8, 1e-4, 4},
        {{0, 2.5e6}, 10, 2e5, 0},    {{0, 0.013}, 8, 0.002, 3},
    };
    for (const Case& c : cases) {
        const double interval = niceTickInterval(c.span, c.target);
        EXPECT_DOUBLE_EQ(interval, c.interval) << c.span.min << ".." << c.span.max;
        EXPECT_EQ(tessary::chart::labelDecimals(interval), c.decimals) << interval;
    }
}

TEST(TickInterval, NoneForSpansBeyondResolution)
{
    const Span unusable[] = {{1, 1}, {2, 1}, {0, inf}, {nan, 1}, {1e9, 1e9 + 1e-3}};
    for (const Span& span : unusable) {
        EXPECT_TRUE(tessary::chart::isBelowResolution(span)) << span.min << ".." << span.max;
        EXPECT_EQ(niceTickInterval(span, 8), 0.0);
    }
    EXPECT_FALSE(tessary::chart::isBelowResolution({1e9, 1e9 + 10}));
    EXPECT_FALSE(tessary::chart::isBelowResolution({-1e-12, 1e-12}));
}

}  // namespace
