// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window that the commands write their results into.
#pragma once

#include "demo/trace_step.h"

class QLabel;
class TReportList;

namespace tessary {

struct DemoView {
    TReportList* reportList = nullptr;  // ListBox1
    QLabel* levelReadOut = nullptr;     // Panel2
    TChartView* chart = nullptr;        // Chart1
    TraceAxisTitles chartAxisTitles;    // what the trace step titles Chart1's value axes with
};

}  // namespace tessary
