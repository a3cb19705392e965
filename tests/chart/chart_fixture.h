// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart tests share: a chart view laid out at its size in the main window, and demo
// data sets whose every value can be traced back to its column.
#pragma once

#include "data/matrix.h"
#include "platform/chart/chart_view.h"
#include "demo/trace_step.h"
#include "ui/demo_chart.h"

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tessary::testing {

constexpr int32_t demoColumns = 8192;

// Time in 10 us steps from 10 us at column 1; pressure, current and force differ in every column.
// Columns after `filledColumns` stay 0.0, as when a data file stops short.
inline std::unique_ptr<TMatrix> demoDataSet(int32_t columns = demoColumns, int32_t filledColumns = -1,
                                            double scale = 1.0)
{
    auto dataSet = std::make_unique<TMatrix>(4, columns);
    if (filledColumns < 0)
        filledColumns = columns;
    for (int32_t column = 1; column <= filledColumns; ++column) {
        dataSet->SetElement(1, column, column * 1e-5);
        dataSet->SetElement(2, column, scale * 0.5 * std::sin(column * 0.01));
        dataSet->SetElement(3, column, scale * (2.0 + (column % 100) * 0.0625));
        dataSet->SetElement(4, column, scale * (100.0 + column * 0.03));
    }
    return dataSet;
}

inline tessary::chart::AxisRanges rangesOf(const TChartView& view)
{
    return {{view.bottomAxis()->min(), view.bottomAxis()->max()},
            {view.leftAxis()->min(), view.leftAxis()->max()},
            {view.rightAxis()->min(), view.rightAxis()->max()}};
}

// A chart with Chart1's look, shown offscreen at its size, its layout settled so the plot area is
// known.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setLook(demoChartLook());
        view.resize(745, 473);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
        ASSERT_FALSE(view.chart()->plotArea().isEmpty());
    }

    void settle() { QCoreApplication::processEvents(); }

    // The trace step as the main window runs it.
    void traceStep(const TMatrix* dataSet) { tessary::traceStep(dataSet, view, demoTraceAxisTitles()); }

    // A point of the plot area, given as fractions of its width and height from its top left,
    // in the viewport's coordinates where mouse events land.
    QPoint plotPoint(double across, double down) const
    {
        const QRectF plot = view.chart()->plotArea();
        const QPointF inChart(plot.left() + across * plot.width(), plot.top() + down * plot.height());
        return view.mapFromScene(view.chart()->mapToScene(inChart));
    }

    // The (x, left y) and (x, right y) values shown under a viewport point, by Qt's own mapping.
    QPointF leftValueAt(const QPoint& point) const { return valueAt(point, view.Sound_pressure()); }
    QPointF rightValueAt(const QPoint& point) const { return valueAt(point, view.Current()); }

    void waitForZoom()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view.isZoomAnimating(); }, 5000));
    }

    TChartView view;

private:
    QPointF valueAt(const QPoint& point, QAbstractSeries* series) const
    {
        return view.chart()->mapToValue(view.chart()->mapFromScene(view.mapToScene(point)), series);
    }
};

}  // namespace tessary::testing
