// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_show.h"

#include "data/byte_source.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"
#include "demo/in_memory_file.h"
#include "demo/report_list.h"
#include "demo/report_step.h"
#include "demo/sound_player.h"
#include "demo/trace_step.h"
#include "sim/explore.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace tessary {

namespace {

}  // namespace

// The two InMemoryFile readers only view strings held by result, so result has to stay alive until
// both have been read.
Shown showExploreResult(const sim::ExploreResult& result, const DemoView& view, SoundPlayer& player)
{
    player.PlaySoundImage(std::as_bytes(std::span(result.files.sound)));

    InMemoryFile report(result.files.report);
    // Has to run before the return, which takes the lines from this same list.
    showReport(report, *view.reportList, *view.levelReadOut);

    auto dataSet = std::make_shared<TMatrix>(kDataSetRows, kDataSetColumns);
    InMemoryFile matrix(result.files.matrix);
    readMatrixText(*dataSet, matrix);
    // Borrows the matrix by raw pointer, so it comes before the move below, which leaves dataSet
    // null. Each call fills a matrix of its own, so one handed out earlier is not overwritten.
    traceStep(dataSet.get(), *view.chart, view.chartAxisTitles);
    return shownOf(std::move(dataSet), view.reportList->lines());
}

}  // namespace tessary
