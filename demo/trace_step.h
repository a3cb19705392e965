// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The trace step of a demo command and the clearing of the traces: the chart's three series
// filled from a demo data set.
#pragma once

#include <QString>

class TChartView;
class TMatrix;

namespace tessary {

// The titles the value axes take once their series are filled; the window gives them.
struct TraceAxisTitles {
    QString left;
    QString right;
};

// Refills Sound_pressure, Current and Force from every tenth column of the data set (columns 10,
// 20, ...), with x the time of row 1 in milliseconds and y row 2, 50 times row 3 and row 4; the
// left axis takes its title directly after Sound_pressure is filled, the right one directly after
// Force. A null data set leaves the three series empty and titles the axes all the same. Raises
// nothing.
void traceStep(const TMatrix* dataSet, TChartView& chart, const TraceAxisTitles& titles);

// Empties the three series; the axis titles and the legend stay.
void clearTraces(TChartView& chart);

}  // namespace tessary
