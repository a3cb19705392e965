// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chart/chart_view.h"

#include "chart_fixture.h"
#include "demo/trace_step.h"
#include "support/process_until.h"

#include <QImage>
#include <QSignalSpy>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include <algorithm>

namespace {

using tessary::chart::AxisRanges;
using tessary::chart::Span;
using tessary::testing::ChartTest;
using tessary::testing::demoDataSet;
using tessary::testing::rangesOf;

// Every y of the given series, as an axis over them should span it.
Span spanOfY(std::initializer_list<const QLineSeries*> series)
{
    // The span starts inverted, so the first point sets both ends. Without any points it would
    // come back with min above max, so call this only for series that already hold a trace.
    Span span{1e300, -1e300};
    for (const QLineSeries* s : series)
        for (const QPointF& p : s->points())
            span = {std::min(span.min, p.y()), std::max(span.max, p.y())};
    return span;
}

// Compares the two ends separately, so a failure names the axis and shows which end is off.
void expectNear(const Span& actual, const Span& expected, const char* axis)
{
    // The tolerance follows the width of the expected span, since the axes differ widely in scale:
    // for 110 to 120 it is 1e-8. An expected span of no width would demand exact equality.
    const double tolerance = 1e-9 * (expected.max - expected.min);
    EXPECT_NEAR(actual.min, expected.min, tolerance) << axis;
    EXPECT_NEAR(actual.max, expected.max, tolerance) << axis;
}

// A drag with one button, through the middle to the end, as a hand would do it.
void drag(QWidget* viewport, Qt::MouseButton button, QPoint from, QPoint to)
{
    QTest::mousePress(viewport, button, {}, from);
    QTest::mouseMove(viewport, (from + to) / 2);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, button, {}, to);
}

using ChartView = ChartTest;

// The table's order is part of the test: series i of the chart must be row i here, and every
// series hangs on the shared time axis plus one of the two value axes.
TEST_F(ChartView, TracesCarryTheirNamesColoursAndAxes)
{
    struct Trace {
        QLineSeries* series;
        const char* objectName;
        const char* legendTitle;
        QColor colour;
        QValueAxis* valueAxis;
    };
    const Trace traces[] = {
        {view.Sound_pressure(), "Sound_pressure", "Sound pressure [Pa]", QColor(255, 0, 0), view.leftAxis()},
        {view.Current(), "Current", "Current [A]", QColor(0, 128, 0), view.rightAxis()},
        {view.Force(), "Force", "Normal Force [N]", QColor(0, 0, 255), view.rightAxis()},
    };
    // An assertion and not an expectation, because the loop below indexes the chart's series by
    // the table's rows.
    ASSERT_EQ(view.chart()->series().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Trace& t = traces[i];
        SCOPED_TRACE(t.objectName);
        EXPECT_EQ(view.chart()->series().at(i), t.series) << "legend and drawing order";
        EXPECT_EQ(t.series->objectName(), t.objectName);
        EXPECT_EQ(t.series->name(), t.legendTitle);
        EXPECT_EQ(t.series->pen().color(), t.colour);
        // The list comparison also fixes the order of the axes: the bottom axis attached first,
        // the value axis second.
        EXPECT_EQ(t.series->attachedAxes(), (QList<QAbstractAxis*>{view.bottomAxis(), t.valueAxis}));
        EXPECT_FALSE(t.series->pointsVisible());
        EXPECT_FALSE(t.series->pointLabelsVisible());
        // Qt Charts draws an OpenGL series on a separate widget laid over the chart instead of in
        // the scene with the rest.
        EXPECT_FALSE(t.series->useOpenGL());
    }
}

TEST_F(ChartView, ShowsTheDesignedTexts)
{
    QChart* chart = view.chart();
    EXPECT_EQ(chart->title(), "Sound pressure, current and force for a 6/4 Switched Reluctance Motor");
    EXPECT_EQ(chart->titleFont().family(), "Times New Roman");
    EXPECT_EQ(chart->titleFont().pointSize(), 16);
    EXPECT_EQ(chart->titleBrush().color(), QColor(128, 0, 0));
    EXPECT_FALSE(view.footText().isEmpty());
    EXPECT_EQ(chart->legend()->alignment(), Qt::AlignTop);
    EXPECT_EQ(view.bottomAxis()->titleText(), "time [ms]");
    EXPECT_TRUE(view.bottomAxis()->isGridLineVisible());
    EXPECT_TRUE(view.leftAxis()->isGridLineVisible());
    // Only the left of the two value axes has grid lines. The right axis has its own scale, so a
    // second set would in general fall between the first.
    EXPECT_FALSE(view.rightAxis()->isGridLineVisible());
    EXPECT_FALSE(view.accessibleName().isEmpty());
    EXPECT_TRUE(view.accessibleDescription().contains("Normal Force [N]"));
}

// Looks at real pixels, so it notices a trace that has its points and its pen but is hidden,
// clipped away or painted over.
TEST_F(ChartView, EachTraceIsDrawnInItsOwnColour)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    settle();

    const QImage image = view.grab().toImage();
    // The plot area is used directly as pixel coordinates. That holds as long as the chart sits at
    // the view's top left corner and one unit is one image pixel. The aligned rectangle rounds
    // outwards, so edge pixels are included.
    const QRect plot = view.chart()->plotArea().toAlignedRect();
    // The colour must match exactly, so blended pixels at a line's antialiased edges do not count;
    // only fully covered ones do.
    for (const QColor colour : {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)}) {
        int pixels = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                pixels += image.pixelColor(x, y) == colour;
        // A trace crosses the whole plot width; a legend marker would be a few pixels.
        EXPECT_GT(pixels, plot.width()) << colour.name().toStdString();
    }
}

// Follows the automatic ranges through their whole life: 0 to 1 while there are no points, fitted
// to the series after a trace, and 0 to 1 again once the series are cleared.
TEST_F(ChartView, EachAxisSpansThePointsOfItsSeries)
{
    EXPECT_EQ(rangesOf(view), (AxisRanges{{0, 1}, {0, 1}, {0, 1}})) << "no points yet";

    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    const AxisRanges ranges = rangesOf(view);
    // Only every tenth column is plotted, so the time axis runs from column 10 to column 8190 and
    // not from the first to the last column. The factor 1000 turns the data set's seconds into
    // milliseconds.
    EXPECT_EQ(ranges.bottom, (Span{dataSet->GetElement(1, 10) * 1000, dataSet->GetElement(1, 8190) * 1000}));
    EXPECT_EQ(ranges.left, spanOfY({view.Sound_pressure()}));
    // Both series on the right axis count. The two checks after this one make sure that each of
    // them supplies one end, so an axis fitted to just one of them could not pass.
    EXPECT_EQ(ranges.right, spanOfY({view.Current(), view.Force()}));
    EXPECT_LT(ranges.right.min, 150) << "the current's lowest point lies below the force";
    EXPECT_GT(ranges.right.max, 300) << "the force's highest point lies above the current";

    tessary::clearTraces(view);
    EXPECT_EQ(rangesOf(view), (AxisRanges{{0, 1}, {0, 1}, {0, 1}}));
}

TEST_F(ChartView, FitsTheRangesOncePerCommandAndRepaintsOnceAfterIt)
{
    // The spies are set up before the trace, so they see each range change the command makes.
    // Setting min and max one after the other, or refitting after each series, would show up as
    // more than one signal.
    QSignalSpy bottom(view.bottomAxis(), &QValueAxis::rangeChanged);
    QSignalSpy left(view.leftAxis(), &QValueAxis::rangeChanged);
    QSignalSpy right(view.rightAxis(), &QValueAxis::rangeChanged);

    // Counts the paint events and returns false, so that the view still receives them and paints
    // as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // The filter belongs on the viewport, because a scroll area such as a graphics view gets its
    // paint events there. Qt drops the filter when the counter is destroyed at the end of the
    // test.
    view.viewport()->installEventFilter(&counter);

    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    EXPECT_EQ(counter.paints, 0) << "nothing is painted while the command runs";
    EXPECT_EQ(bottom.count(), 1);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);

    ASSERT_TRUE(tessary::testing::processUntil([&] { return counter.paints > 0; }));
    // A second paint would have to be asked for by an event still queued: run them all.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

// Checks both the way and the goal of the zoom: the number of steps, where the first one lands,
// and the final ranges of all three axes.
TEST_F(ChartView, LeftDragTowardsLowerRightZoomsIntoTheRectangleInEightSteps)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    const QPoint from = plotPoint(0.25, 0.2), to = plotPoint(0.6, 0.7);
    // The values under both points are read before the drag, since the zoom changes what value a
    // pixel stands for.
    const QPointF leftFrom = leftValueAt(from), leftTo = leftValueAt(to);
    const QPointF rightFrom = rightValueAt(from), rightTo = rightValueAt(to);
    const AxisRanges before = rangesOf(view);

    // Created after the trace, so the fit to the new points is not counted as a zoom step.
    QSignalSpy steps(view.bottomAxis(), &QValueAxis::rangeChanged);
    drag(view.viewport(), Qt::LeftButton, from, to);
    waitForZoom();

    EXPECT_EQ(steps.count(), TChartView::kZoomAnimationSteps);
    ASSERT_FALSE(steps.isEmpty());
    // The first argument of the signal is the new minimum. After one step it must lie strictly
    // between the old minimum and the time at which the drag began.
    const double firstMin = steps.first().at(0).toDouble();
    EXPECT_GT(firstMin, before.bottom.min) << "the first step moves";
    EXPECT_LT(firstMin, leftFrom.x()) << "the first step does not jump to the end";

    const AxisRanges after = rangesOf(view);
    expectNear(after.bottom, {leftFrom.x(), leftTo.x()}, "bottom");
    // The y values are swapped against the drag: pixels count downwards while values grow upwards,
    // so the release point gives the minimum and the press point the maximum.
    expectNear(after.left, {leftTo.y(), leftFrom.y()}, "left");
    expectNear(after.right, {rightTo.y(), rightFrom.y()}, "right");
    EXPECT_TRUE(view.hasFixedRanges());
}

TEST_F(ChartView, LeftDragInAnyOtherDirectionRestoresTheAutomaticRanges)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    const AxisRanges automatic = rangesOf(view);

    struct Case {
        const char* direction;
        double dx, dy;
    };
    // Offsets are fractions of the plot area, with y growing downwards: "up and left" drags from
    // (0.5, 0.5) to (0.2, 0.2). The straight drags belong here too, since a rectangle without
    // width or height is nothing to zoom into.
    const Case cases[] = {
        {"up and left", -0.3, -0.3}, {"up and right", 0.3, -0.3}, {"down and left", -0.3, 0.3},
        {"straight right", 0.3, 0},  {"straight down", 0, 0.3},   {"straight up", 0, -0.3},
    };
    for (const Case& c : cases) {
        // Each round zooms in first. Without it the ranges would already be automatic from the
        // round before and the drag under test could do nothing unnoticed.
        drag(view.viewport(), Qt::LeftButton, plotPoint(0.2, 0.2), plotPoint(0.7, 0.7));
        waitForZoom();
        ASSERT_NE(rangesOf(view), automatic);

        drag(view.viewport(), Qt::LeftButton, plotPoint(0.5, 0.5), plotPoint(0.5 + c.dx, 0.5 + c.dy));
        // Compared without waiting, unlike the zoom: the restore must be complete when the button
        // is released.
        EXPECT_EQ(rangesOf(view), automatic) << c.direction;
        EXPECT_FALSE(view.hasFixedRanges()) << c.direction;
    }
}

TEST_F(ChartView, ClicksAndPressesOutsideThePlotChangeNothing)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    // Starts from a zoomed view, so that an unwanted restore shows as well as an unwanted zoom or
    // pan.
    drag(view.viewport(), Qt::LeftButton, plotPoint(0.2, 0.2), plotPoint(0.7, 0.7));
    waitForZoom();
    const AxisRanges zoomed = rangesOf(view);

    // Press and release fall on the same point. Such a drag of no length must not pass for one of
    // the directions that restore the ranges.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, plotPoint(0.5, 0.5));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, plotPoint(0.5, 0.5));
    // From the title down-left into the plot: no restore, since it did not start on the plot.
    drag(view.viewport(), Qt::LeftButton, plotPoint(0.9, -0.15), plotPoint(0.3, 0.5));
    EXPECT_EQ(rangesOf(view), zoomed);
    EXPECT_TRUE(view.hasFixedRanges());
}

TEST_F(ChartView, RightDragPansBothWays)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    const AxisRanges before = rangesOf(view);

    // The pointer moves left by 0.2 of the width and down by 0.25 of the height, so the time axis
    // should advance by about a fifth of its span and the value axes by about a quarter of theirs.
    const QPoint grab = plotPoint(0.6, 0.3), release = plotPoint(0.4, 0.55);
    const QPointF leftGrabbed = leftValueAt(grab), rightGrabbed = rightValueAt(grab);
    drag(view.viewport(), Qt::RightButton, grab, release);

    // The values under the pointer travel with it; the ranges keep their widths.
    const AxisRanges after = rangesOf(view);
    const double tolerance = 1e-9;
    // What was under the pointer at the press must be under it at the release, on every axis. No
    // wait is needed: the pan has no animation to finish.
    EXPECT_NEAR(leftValueAt(release).x(), leftGrabbed.x(), tolerance * before.bottom.width());
    EXPECT_NEAR(leftValueAt(release).y(), leftGrabbed.y(), tolerance * before.left.width());
    EXPECT_NEAR(rightValueAt(release).y(), rightGrabbed.y(), tolerance * before.right.width());
    EXPECT_GT(after.bottom.min, before.bottom.min) << "dragged left: later times come in";
    EXPECT_GT(after.left.min, before.left.min) << "dragged down: higher values come in";
    EXPECT_NEAR(after.bottom.width(), before.bottom.width(), tolerance * before.bottom.width());
    EXPECT_NEAR(after.left.width(), before.left.width(), tolerance * before.left.width());
    EXPECT_TRUE(view.hasFixedRanges());
}

TEST_F(ChartView, ZoomHoldsForLaterDemosUntilRestored)
{
    const auto first = demoDataSet();
    traceStep(first.get());
    drag(view.viewport(), Qt::LeftButton, plotPoint(0.1, 0.1), plotPoint(0.5, 0.6));
    waitForZoom();
    const AxisRanges zoomed = rangesOf(view);

    const auto second = demoDataSet(tessary::testing::demoColumns, -1, 3.0);
    traceStep(second.get());
    settle();
    EXPECT_EQ(rangesOf(view), zoomed);
    // Clearing resets only automatic ranges to 0 to 1; ranges the user has set stay even when
    // there is nothing left to show.
    tessary::clearTraces(view);
    EXPECT_EQ(rangesOf(view), zoomed);

    // Traced again because the clearing emptied the series, and the restore below fits the axes to
    // the points they hold at that moment.
    traceStep(second.get());
    drag(view.viewport(), Qt::LeftButton, plotPoint(0.6, 0.6), plotPoint(0.2, 0.2));
    EXPECT_EQ(rangesOf(view).left, spanOfY({view.Sound_pressure()})) << "fitted to the new traces";
    EXPECT_EQ(rangesOf(view).right, spanOfY({view.Current(), view.Force()}));
}

TEST_F(ChartView, PanHoldsForLaterDemos)
{
    const auto dataSet = demoDataSet();
    traceStep(dataSet.get());
    drag(view.viewport(), Qt::RightButton, plotPoint(0.5, 0.5), plotPoint(0.3, 0.5));
    const AxisRanges panned = rangesOf(view);

    // With 1000 columns the traces end at column 1000, so automatic ranges would give a much
    // shorter time axis. Equal ranges therefore prove that the pan was kept.
    const auto shorter = demoDataSet(1000);
    traceStep(shorter.get());
    EXPECT_EQ(rangesOf(view), panned);
}

// The start-up loading handles events while the main window, and so its chart, is still hidden,
// and a command may change the chart before it first shows. Shown then, it must come up laid out
// at its size as a chart shown at once, not as it was laid out before it had that size.
TEST(HiddenChartView, ComesUpAsAChartShownAtOnce)
{
    const auto dataSet = demoDataSet();
    // Both views get the same look and geometry, so only the moment of showing can make them
    // differ.
    const auto build = [&](TChartView& view) {
        view.setLook(tessary::demoChartLook());
        view.setGeometry(0, 0, 745, 473);
    };
    TChartView direct;
    build(direct);
    tessary::traceStep(dataSet.get(), direct, tessary::demoTraceAxisTitles());
    direct.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&direct));
    QCoreApplication::processEvents();

    TChartView late;
    build(late);
    // Events are handled before and after the trace while the view is still hidden, so that any
    // layout made too early has happened by the time it is shown.
    QCoreApplication::processEvents();
    tessary::traceStep(dataSet.get(), late, tessary::demoTraceAxisTitles());
    QCoreApplication::processEvents();
    late.show();

    // Compared right after show(), with no event loop in between. Size and plot area come first,
    // so a wrong layout can be told from a difference in drawing.
    EXPECT_EQ(late.chart()->size(), direct.chart()->size());
    EXPECT_EQ(late.chart()->plotArea(), direct.chart()->plotArea());
    EXPECT_EQ(late.grab().toImage(), direct.grab().toImage()) << "drawn alike";
}

}  // namespace
