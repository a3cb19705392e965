// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text and colour of the main window's chart: its title, legend, axis titles, trace colours
// and foot line, in one place.
#pragma once

#include "demo/trace_step.h"
#include "platform/chart/chart_look.h"

namespace tessary {

// The chart's look, set on Chart1 when the window is built.
const chart::ChartLook& demoChartLook();

// The value axes' titles, set by the trace step once their series are filled.
const TraceAxisTitles& demoTraceAxisTitles();

}  // namespace tessary
