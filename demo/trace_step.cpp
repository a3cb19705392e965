// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace_step.h"

#include "data/matrix.h"
#include "platform/chart/chart_view.h"

#include <QList>
#include <QPointF>
#include <QtCharts/QLineSeries>

namespace tessary {
namespace {

// Of the 8192 samples per signal every tenth is plotted: 819 points a trace.
constexpr int32_t kDecimationStep = 10;
constexpr double kTimeFactor = 1000.0;   // seconds to milliseconds
constexpr double kCurrentFactor = 50.0;  // brings the current to the force's scale on the right axis

constexpr int32_t kTimeRow = 1;
constexpr int32_t kPressureRow = 2;
constexpr int32_t kCurrentRow = 3;
constexpr int32_t kForceRow = 4;

// The points of one trace, in column order: the polyline runs through them as they come, so a
// column that the data file left at 0 shows as a point at (0, 0) in its place.
QList<QPointF> decimatedPoints(const TMatrix* dataSet, int32_t row, double factor)
{
    QList<QPointF> points;
    if (!dataSet)
        return points;
    points.reserve(dataSet->ColCount() / kDecimationStep);
    for (int32_t column = kDecimationStep; column <= dataSet->ColCount(); column += kDecimationStep)
        points.append({dataSet->GetElement(kTimeRow, column) * kTimeFactor, dataSet->GetElement(row, column) * factor});
    return points;
}

}  // namespace

void traceStep(const TMatrix* dataSet, TChartView& chart, const TraceAxisTitles& titles)
{
    // One refit of the axes and one layout for the whole step; the chart repaints once, when the
    // command has returned to the event loop.
    const TChartView::Changes changes(chart);

    // Each series is replaced whole: its old points go and the new ones stand in column order.
    chart.Sound_pressure()->replace(decimatedPoints(dataSet, kPressureRow, 1.0));
    chart.setLeftAxisTitle(titles.left);
    chart.Current()->replace(decimatedPoints(dataSet, kCurrentRow, kCurrentFactor));
    chart.Force()->replace(decimatedPoints(dataSet, kForceRow, 1.0));
    chart.setRightAxisTitle(titles.right);
}

void clearTraces(TChartView& chart)
{
    const TChartView::Changes changes(chart);
    chart.Sound_pressure()->clear();
    chart.Current()->clear();
    chart.Force()->clear();
}

}  // namespace tessary
