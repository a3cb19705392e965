// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_show.h"

#include "data/byte_source.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"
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

// The bytes of a file made in memory, served as a file would serve them.
class InMemoryFile final : public ByteSource {
public:
    explicit InMemoryFile(std::string_view bytes) : bytes_(bytes) {}

    ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min(into.size(), bytes_.size() - served_);
        std::copy_n(bytes_.data() + served_, count, into.data());
        served_ += count;
        return {count, 0};
    }

private:
    std::string_view bytes_;
    std::size_t served_ = 0;
};

// The shape of a demo data set, as the start-up loading makes it.
constexpr int kSampleRows = 4;
constexpr int kSampleColumns = 8192;

}  // namespace

Shown showExploreResult(const sim::ExploreResult& result, const DemoView& view, SoundPlayer& player)
{
    player.PlaySoundImage(std::as_bytes(std::span(result.files.sound)));

    InMemoryFile report(result.files.report);
    showReport(report, *view.reportList, *view.levelReadOut);

    auto dataSet = std::make_shared<TMatrix>(kSampleRows, kSampleColumns);
    InMemoryFile matrix(result.files.matrix);
    readMatrixText(*dataSet, matrix);
    traceStep(dataSet.get(), *view.chart, view.chartAxisTitles);
    return shownOf(std::move(dataSet), view.reportList->lines());
}

}  // namespace tessary
