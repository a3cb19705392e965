// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/trace_step.h"

#include "chart_fixture.h"

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

namespace {

using tessary::testing::demoDataSet;

const QString leftTitle = QStringLiteral("Sound pressure [Pa]");
// The two escaped bytes are the UTF-8 form of the middle dot, U+00B7. The second escape ends
// before "phase" because p is not a hexadecimal digit.
const QString rightTitle = QString::fromUtf8("50\xC2\xB7phase current [A], Normal force [N]");

// One row for each plotted series. The getter is a pointer to member, so the table can be shared
// by all tests although each has its own view.
struct Trace {
    const char* name;
    QLineSeries* (TChartView::*series)() const;
    // Row of the data set that holds the y values; row 1 holds the time for all three.
    int32_t row;
    // The data set's value is multiplied by this before plotting.
    double factor;
};
const Trace traces[] = {
    {"Sound_pressure", &TChartView::Sound_pressure, 2, 1.0},
    {"Current", &TChartView::Current, 3, 50.0},
    {"Force", &TChartView::Force, 4, 1.0},
};

class TraceStep : public tessary::testing::ChartTest {
protected:
    QList<QPointF> pointsOf(const Trace& trace) const { return (view.*trace.series)()->points(); }
};

TEST_F(TraceStep, PlotsEveryTenthColumnWithTimeInMillisecondsAndTheCurrentTimesFifty)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());

    for (const Trace& trace : traces) {
        const QList<QPointF> points = pointsOf(trace);
        ASSERT_EQ(points.size(), 819) << trace.name;
        EXPECT_EQ(points.front().x(), dataSet->GetElement(1, 10) * 1000) << trace.name;
        EXPECT_EQ(points.back().x(), dataSet->GetElement(1, 8190) * 1000) << trace.name;
        for (qsizetype i = 0; i < points.size(); ++i) {
            // Index 0 belongs to column 10 and index 818 to column 8190, which gives the 819
            // points.
            const int32_t column = int32_t(10 * (i + 1));
            ASSERT_EQ(points[i], QPointF(dataSet->GetElement(1, column) * 1000,
                                         dataSet->GetElement(trace.row, column) * trace.factor))
                << trace.name << " column " << column;
        }
    }
}

TEST_F(TraceStep, ValuesKeepTheirScaleExceptTheCurrent)
{
    // With ten columns, exactly one is plotted, so filling column 10 is enough. Its time 0.0125
    // becomes 12.5, and only the current changes scale, from 2.0 to 100.
    TMatrix dataSet(4, 10);
    dataSet.SetElement(1, 10, 0.0125);
    dataSet.SetElement(2, 10, -0.75);
    dataSet.SetElement(3, 10, 2.0);
    dataSet.SetElement(4, 10, 310.5);
    traceStep(&dataSet);

    EXPECT_EQ(view.Sound_pressure()->points(), QList<QPointF>{QPointF(12.5, -0.75)});
    EXPECT_EQ(view.Current()->points(), QList<QPointF>{QPointF(12.5, 100.0)});
    EXPECT_EQ(view.Force()->points(), QList<QPointF>{QPointF(12.5, 310.5)});
}

TEST_F(TraceStep, ColumnCountsThatAreNoMultipleOfTenDropTheRest)
{
    struct Case {
        int32_t columns;
        qsizetype points;
    };
    // The number of points is the column count divided by ten, rounded down: 25 columns give
    // columns 10 and 20, and 9 columns give none.
    for (const Case c : {Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{25, 2}, Case{8192, 819}}) {
        const auto dataSet = demoDataSet(c.columns);
        traceStep(dataSet.get());
        for (const Trace& trace : traces)
            EXPECT_EQ(pointsOf(trace).size(), c.points) << c.columns << " columns, " << trace.name;
    }
}

TEST_F(TraceStep, UnfilledColumnsStayInTheirPlaceAsOriginPoints)
{
    // The file stopped after column 5004: columns 5010 to 8190 were never filled.
    const auto shortDataSet = demoDataSet(tessary::testing::demoColumns, 5004);
    traceStep(shortDataSet.get());

    for (const Trace& trace : traces) {
        const QList<QPointF> points = pointsOf(trace);
        ASSERT_EQ(points.size(), 819);
        // Index 499 is column 5000, the last plotted one that was filled; index 500 is column
        // 5010. The unfilled columns keep their points, so the count stays at 819 and no later
        // point moves up.
        EXPECT_EQ(points[499].x(), shortDataSet->GetElement(1, 5000) * 1000) << trace.name;
        for (qsizetype i = 500; i < points.size(); ++i)
            ASSERT_EQ(points[i], QPointF(0, 0)) << trace.name << " point " << i;
    }

    // A data set that was never filled at all plots every point at the origin.
    TMatrix emptyDataSet(4, tessary::testing::demoColumns);
    traceStep(&emptyDataSet);
    for (const Trace& trace : traces)
        EXPECT_EQ(pointsOf(trace), QList<QPointF>(819, QPointF(0, 0))) << trace.name;
}

TEST_F(TraceStep, ReplacesThePointsOfTheDemoBefore)
{
    const auto first = demoDataSet();
    const auto second = demoDataSet(100);
    traceStep(first.get());
    // The second data set has 100 columns and so 10 points. Appending to the first trace would
    // give 829.
    traceStep(second.get());
    for (const Trace& trace : traces)
        EXPECT_EQ(pointsOf(trace).size(), 10) << trace.name;
}

TEST_F(TraceStep, TitlesTheAxesOnceTheirSeriesAreFilled)
{
    EXPECT_EQ(view.leftAxisTitle(), QString());
    EXPECT_EQ(view.rightAxisTitle(), QString());

    // What the series hold at the moment each title appears.
    qsizetype pressureAtLeftTitle = -1, currentAtLeftTitle = -1, forceAtRightTitle = -1;
    // Runs within the trace, at the moment the title is set, so it sees how far the filling has
    // come. The titles start out empty, so setting them does raise the signal.
    QObject::connect(view.leftAxis(), &QAbstractAxis::titleTextChanged, [&] {
        pressureAtLeftTitle = view.Sound_pressure()->count();
        currentAtLeftTitle = view.Current()->count();
    });
    QObject::connect(view.rightAxis(), &QAbstractAxis::titleTextChanged,
                     [&] { forceAtRightTitle = view.Force()->count(); });

    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());

    EXPECT_EQ(view.leftAxisTitle(), leftTitle);
    EXPECT_EQ(view.rightAxisTitle(), rightTitle);
    // Index 2 follows the "50". Had the bytes been read as Latin-1, U+00C2 would stand here and
    // the dot one place later.
    EXPECT_EQ(view.rightAxisTitle().at(2), QChar(0x00B7));
    EXPECT_EQ(pressureAtLeftTitle, 819);
    // Still empty at this moment: the left title is set between filling the sound pressure and
    // filling the current, not after all three.
    EXPECT_EQ(currentAtLeftTitle, 0);
    EXPECT_EQ(forceAtRightTitle, 819);
}

TEST_F(TraceStep, MissingDataSetLeavesTheSeriesEmpty)
{
    const auto dataSet = demoDataSet();
    // Fills the series first, so that the null data set has something to remove.
    traceStep(dataSet.get());
    traceStep(nullptr);

    for (const Trace& trace : traces)
        EXPECT_TRUE(pointsOf(trace).isEmpty()) << trace.name;
    EXPECT_EQ(view.leftAxisTitle(), leftTitle);
    EXPECT_EQ(view.rightAxisTitle(), rightTitle);
}

TEST_F(TraceStep, ClearingEmptiesTheSeriesAndKeepsTitlesAndLegend)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    tessary::clearTraces(view);

    for (const Trace& trace : traces)
        EXPECT_TRUE(pointsOf(trace).isEmpty()) << trace.name;
    EXPECT_EQ(view.leftAxisTitle(), leftTitle);
    EXPECT_EQ(view.rightAxisTitle(), rightTitle);
    // Collects visible markers only, so a legend entry hidden along with its emptied series would
    // be missing from the list.
    QStringList legend;
    for (const QLegendMarker* marker : view.chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    EXPECT_EQ(legend, (QStringList{"Sound pressure [Pa]", "Current [A]", "Normal Force [N]"}));
    EXPECT_TRUE(view.chart()->legend()->isVisible());
}

}  // namespace
