// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The same mouse gestures on the main chart and on the spectrum's logarithmic chart must have the
// same outcome, read in each chart's plot coordinates (decades of frequency on the spectrum).
#include "platform/chart/spectrum_chart_view.h"

#include "chart_fixture.h"
#include "demo/trace_step.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QtCharts/QLineSeries>

#include <cmath>
#include <functional>

namespace {

using tessary::chart::Span;

// One chart under test, with what the gestures are checked against.
struct Subject {
    const char* name;
    TGestureChartView* view;
    QAbstractAxis* bottomAxis;
    std::function<Span()> bottom;  // in plot coordinates
    std::function<Span()> left;
    std::function<double(double)> plotX;  // an x value in plot coordinates
};

class ChartGestures : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setLook(tessary::demoChartLook());
        tessary::traceStep(dataSet.get(), main, tessary::demoTraceAxisTitles());

        auto* line = new QLineSeries;
        for (double f = 20.0; f <= 20000.0; f *= 1.05)
            line->append(f, 50.0 + 20.0 * std::sin(std::log(f)));
        spectrum.addSeries(line);
        spectrum.setHomeRanges(20.0, 20000.0, 0.0, 90.0);

        for (QChartView* view : {static_cast<QChartView*>(&main), static_cast<QChartView*>(&spectrum)}) {
            view->resize(745, 473);
            view->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        QCoreApplication::processEvents();
    }

    std::vector<Subject> subjects()
    {
        const auto identity = [](double x) { return x; };
        return {
            {"main chart", &main, main.bottomAxis(),
             [this] {
                 return Span{main.bottomAxis()->min(), main.bottomAxis()->max()};
             },
             [this] {
                 return Span{main.leftAxis()->min(), main.leftAxis()->max()};
             },
             identity},
            {"spectrum chart", &spectrum, spectrum.frequencyAxis(),
             [this] {
                 return Span{std::log10(spectrum.frequencyAxis()->min()), std::log10(spectrum.frequencyAxis()->max())};
             },
             [this] {
                 return Span{spectrum.levelAxis()->min(), spectrum.levelAxis()->max()};
             },
             [](double hz) { return std::log10(hz); }},
        };
    }

    // A point of the plot area as fractions of its width and height, in viewport coordinates.
    static QPoint plotPoint(const QChartView* view, double across, double down)
    {
        const QRectF plot = view->chart()->plotArea();
        return view->mapFromScene(
            view->chart()->mapToScene(QPointF(plot.left() + across * plot.width(), plot.top() + down * plot.height())));
    }
    // The value under a viewport point, x in plot coordinates.
    static QPointF valueAt(const Subject& s, const QPoint& point)
    {
        const QPointF value = s.view->chart()->mapToValue(s.view->chart()->mapFromScene(s.view->mapToScene(point)));
        return {s.plotX(value.x()), value.y()};
    }
    static void drag(QWidget* viewport, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(viewport, button, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, button, {}, to);
    }
    static void waitForZoom(const Subject& s)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.view->isZoomAnimating(); }, 5000)) << s.name;
    }

    std::unique_ptr<TMatrix> dataSet = tessary::testing::demoDataSet();
    TChartView main;
    TSpectrumChartView spectrum;
};

void expectNear(const Span& actual, const Span& expected, const char* what)
{
    const double tolerance = 1e-9 * std::abs(expected.width());
    EXPECT_NEAR(actual.min, expected.min, tolerance) << what;
    EXPECT_NEAR(actual.max, expected.max, tolerance) << what;
}

TEST_F(ChartGestures, BothChartsZoomRestoreAndPanAlike)
{
    for (const Subject& s : subjects()) {
        SCOPED_TRACE(s.name);
        QWidget* viewport = s.view->viewport();
        const Span homeBottom = s.bottom(), homeLeft = s.left();

        // A left drag towards lower right zooms, in animated steps, onto the dragged rectangle.
        const QPoint from = plotPoint(s.view, 0.25, 0.2), to = plotPoint(s.view, 0.6, 0.7);
        const QPointF valueFrom = valueAt(s, from), valueTo = valueAt(s, to);
        // Both axis kinds declare rangeChanged(qreal, qreal).
        QSignalSpy steps(s.bottomAxis, SIGNAL(rangeChanged(qreal, qreal)));
        drag(viewport, Qt::LeftButton, from, to);
        waitForZoom(s);
        EXPECT_EQ(steps.count(), TGestureChartView::kZoomAnimationSteps);
        expectNear(s.bottom(), {valueFrom.x(), valueTo.x()}, "zoomed bottom");
        expectNear(s.left(), {valueTo.y(), valueFrom.y()}, "zoomed left");
        EXPECT_TRUE(s.view->hasFixedRanges());

        // A left drag up and left restores the home ranges at once.
        drag(viewport, Qt::LeftButton, plotPoint(s.view, 0.6, 0.6), plotPoint(s.view, 0.3, 0.3));
        expectNear(s.bottom(), homeBottom, "restored bottom");
        expectNear(s.left(), homeLeft, "restored left");
        EXPECT_FALSE(s.view->hasFixedRanges());

        // A right drag left and down pans: what was under the pointer stays under it.
        const QPoint grab = plotPoint(s.view, 0.6, 0.3), release = plotPoint(s.view, 0.4, 0.55);
        const QPointF grabbed = valueAt(s, grab);
        drag(viewport, Qt::RightButton, grab, release);
        EXPECT_NEAR(valueAt(s, release).x(), grabbed.x(), 1e-9 * homeBottom.width());
        EXPECT_NEAR(valueAt(s, release).y(), grabbed.y(), 1e-9 * homeLeft.width());
        EXPECT_GT(s.bottom().min, homeBottom.min) << "dragged left: higher x comes in";
        EXPECT_GT(s.left().min, homeLeft.min) << "dragged down: higher values come in";
        EXPECT_NEAR(s.bottom().width(), homeBottom.width(), 1e-9 * homeBottom.width());
        EXPECT_TRUE(s.view->hasFixedRanges());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a drag opens no menu";

        // A right click without a drag opens the menu and leaves the ranges alone.
        const Span pannedBottom = s.bottom();
        QTest::mouseClick(viewport, Qt::RightButton, {}, plotPoint(s.view, 0.5, 0.5));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions()[0]->text(), "Save picture...");
        menu->close();
        EXPECT_EQ(s.bottom(), pannedBottom);
    }
}

}  // namespace
