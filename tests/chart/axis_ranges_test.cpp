// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chart/axis_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using tessary::chart::AxisRanges;
using tessary::chart::Coordinate;
using tessary::chart::Span;

constexpr double inf = std::numeric_limits<double>::infinity();
// std::nan is an ordinary library call, not constexpr before C++23, so this is const where inf is
// constexpr.
const double nan = std::nan("");

TEST(FittedSpan, SpansTheChosenCoordinateOfEverySeries)
{
    const QList<QPointF> pressure{{1, -0.5}, {2, 0.25}, {3, 0.0}};
    const QList<QPointF> force{{0.5, 120}, {4, 80}};
    const QList<QPointF> none;

    // The two series share one span: x runs 1 to 3 in pressure and 0.5 to 4 in force, which gives
    // 0.5 to 4. The unqualified call is found through the namespace of its Coordinate argument.
    EXPECT_EQ(fittedSpan({&pressure, &force}, Coordinate::X), (Span{0.5, 4}));
    EXPECT_EQ(fittedSpan({&pressure}, Coordinate::Y), (Span{-0.5, 0.25}));
    // An empty series must add nothing; counted as 0, it would pull the lower end from 80 down to
    // 0.
    EXPECT_EQ(fittedSpan({&none, &force}, Coordinate::Y), (Span{80, 120}));
}

TEST(FittedSpan, DegenerateInputStillGivesAnAxisOfWidth)
{
    struct Case {
        const char* name;
        QList<QPointF> points;
        Span expected;
    };
    // A single value is widened by half its magnitude to each side, so 4 gives 2 to 6 and -4 gives
    // -6 to -2. Zero has no magnitude to scale by and gets -1 to 1; with no finite value left the
    // span is 0 to 1.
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

// Values at the ends of what a double holds, as a hand-edited data file may have: every axis
// end and width stays finite (Qt refuses and warns otherwise), and the labels stay short.
TEST(FittedSpan, ExtremeValuesGiveFiniteAxes)
{
    constexpr double largest = std::numeric_limits<double>::max();
    const double limit = tessary::chart::kLargestAxisValue;
    struct Case {
        const char* name;
        QList<QPointF> points;
        Span expected;
    };
    // The width from -largest to largest would overflow to infinity, so the ends are held at the
    // limit. A lone largest value gives limit / 2 as its lower end, which shows that it is clamped
    // before it is widened, and the upper end clamped again.
    const Case cases[] = {
        {"both ends of the doubles", {{0, -largest}, {0, largest}}, {-limit, limit}},
        {"+-1e308", {{0, -1e308}, {0, 1e308}}, {-limit, limit}},
        {"one value, the largest", {{0, largest}}, {limit / 2, limit}},
        {"one value, the most negative", {{0, -largest}}, {-limit, -limit / 2}},
        {"tiny values", {{0, 1e-300}, {0, 3e-300}}, {1e-300, 3e-300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Span span = fittedSpan({&c.points}, Coordinate::Y);
        EXPECT_EQ(span, c.expected);
        EXPECT_TRUE(std::isfinite(span.width()));
        const double interval = tessary::chart::niceTickInterval(span, 8);
        EXPECT_GT(interval, 0.0);
        const std::string format = tessary::chart::labelFormat(span, interval);
        char label[64];
        // snprintf returns the length the whole label needs, even beyond the buffer, so an
        // overlong fixed-point label fails here instead of passing truncated.
        for (const double value : {span.min, span.at(0.5), span.max})
            EXPECT_LE(std::snprintf(label, sizeof label, format.c_str(), value), 12) << format << " for " << value;
    }
    const AxisRanges huge{{-limit, limit}, {-limit, limit}, {0, limit}};
    // Paired with huge, the left minimum travels from -limit to limit / 2, a distance of 1.5 times
    // the limit that must stay finite too.
    const AxisRanges small{{-1, 1}, {limit / 2, limit}, {-limit, 0}};
    for (const double t : {0.0, 0.3, 1.0}) {
        const AxisRanges between = interpolated(huge, small, t);
        for (const Span& span : {between.bottom, between.left, between.right})
            EXPECT_TRUE(std::isfinite(span.min) && std::isfinite(span.max)) << t;
    }
}

TEST(LabelFormat, FixedWhileShortScientificBeyond)
{
    struct Case {
        Span span;
        double interval;
        const char* format;
    };
    const Case cases[] = {
        {{0, 100}, 20, "%.0f"},    {{-0.5, 0.5}, 0.1, "%.1f"},      {{0, 2e6}, 5e5, "%.1e"},
        {{0, 1e-4}, 2e-5, "%.1e"}, {{1e300, 3e300}, 5e299, "%.1e"}, {{0, 1}, 0.0, "%.6g"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tessary::chart::labelFormat(c.span, c.interval), c.format) << c.span.min << ".." << c.span.max;
}

TEST(Interpolated, RunsFromOneSetOfRangesToTheOther)
{
    const AxisRanges from{{0, 100}, {-1, 1}, {0, 400}};
    const AxisRanges to{{20, 40}, {0, 0.5}, {100, 200}};
    EXPECT_EQ(interpolated(from, to, 0.0), from);
    EXPECT_EQ(interpolated(from, to, 1.0), to);
    // Each end moves on its own: halfway, the bottom axis has (0 + 20) / 2 = 10 and (100 + 40) / 2
    // = 70.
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
        {{0.09, 81.89}, 10, 10, 0}, {{-0.486, 0.486}, 8, 0.1, 1}, {{0, 400}, 8, 50, 0},     {{0, 1}, 8, 0.1, 1},
        {{20, 21}, 10, 0.1, 1},     {{-3e-4, 3e-4}, 8, 1e-4, 4},  {{0, 2.5e6}, 10, 2e5, 0}, {{0, 0.013}, 8, 0.002, 3},
    };
    for (const Case& c : cases) {
        const double interval = niceTickInterval(c.span, c.target);
        EXPECT_DOUBLE_EQ(interval, c.interval) << c.span.min << ".." << c.span.max;
        EXPECT_EQ(tessary::chart::labelDecimals(interval), c.decimals) << interval;
    }
}

TEST(TickInterval, NoneForSpansBeyondResolution)
{
    // The last span has distinct ends, but its width is only about 1e-12 of their magnitude.
    const Span unusable[] = {{1, 1}, {2, 1}, {0, inf}, {nan, 1}, {1e9, 1e9 + 1e-3}};
    for (const Span& span : unusable) {
        EXPECT_TRUE(tessary::chart::isBelowResolution(span)) << span.min << ".." << span.max;
        EXPECT_EQ(niceTickInterval(span, 8), 0.0);
    }
    EXPECT_FALSE(tessary::chart::isBelowResolution({1e9, 1e9 + 10}));
    // Width is judged against the size of the ends, so a tiny span around zero is still usable.
    EXPECT_FALSE(tessary::chart::isBelowResolution({-1e-12, 1e-12}));
}

}  // namespace
