// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a demo command costs the chart: the trace step on a full data set and the one repaint that
// follows it, offscreen. The repaint of unchanged traces is the baseline measured alongside.
//
//   chart_bench --benchmark_repetitions=30 --benchmark_report_aggregates_only=true
#include "ui/shell/fonts.h"
#include "data/matrix.h"
#include "demo/trace_step.h"
#include "platform/chart/chart_view.h"
#include "ui/demo_chart.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int32_t columns = 8192;

// Signals of a demo's shape: a tonal pressure, a trapezoidal phase current and a force pulse per
// stroke, sampled at 100 kHz. `scale` makes a second demo whose axes differ from the first.
std::unique_ptr<TMatrix> demoLikeDataSet(double scale)
{
    auto dataSet = std::make_unique<TMatrix>(4, columns);
    constexpr double pi = 3.14159265358979323846;
    for (int32_t column = 1; column <= columns; ++column) {
        const double t = (column - 1) * 1e-5;
        const double stroke = std::fmod(t / 0.02, 1.0);
        const double current = stroke < 0.05   ? stroke / 0.05 * 8
                               : stroke < 0.3  ? 8
                               : stroke < 0.35 ? (0.35 - stroke) / 0.05 * 8
                                               : 0;
        dataSet->SetElement(1, column, t);
        const double pressure = 0.4 * std::sin(2 * pi * 1000 * t) + 0.1 * std::sin(2 * pi * 3700 * t);
        dataSet->SetElement(2, column, scale * pressure);
        dataSet->SetElement(3, column, scale * current);
        dataSet->SetElement(4, column, scale * 300 * std::exp(-std::pow((stroke - 0.25) / 0.08, 2)));
    }
    return dataSet;
}

// The view at its size in the main window, shown offscreen, with a demo's traces in it.
struct Fixture {
    Fixture()
        : first(demoLikeDataSet(1.0)), second(demoLikeDataSet(1.5)),
          image(745, 473, QImage::Format_ARGB32_Premultiplied)
    {
        view.setLook(tessary::demoChartLook());
        view.resize(image.size());
        view.show();
        QCoreApplication::processEvents();
        tessary::traceStep(first.get(), view, tessary::demoTraceAxisTitles());
        repaint();
    }
    // Everything the widget and its viewport paint, as the next frame would.
    void repaint() { static_cast<QWidget&>(view).render(&image); }

    TChartView view;
    std::unique_ptr<TMatrix> first, second;
    QImage image;
};

void repaintOnly(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

void traceStepOnly(benchmark::State& state)
{
    Fixture f;
    bool flip = false;
    for (auto _ : state) {
        // Alternating demos, so every step changes points, ranges and axis labels.
        tessary::traceStep((flip = !flip) ? f.second.get() : f.first.get(), f.view, tessary::demoTraceAxisTitles());
    }
}

void traceStepAndRepaint(benchmark::State& state)
{
    Fixture f;
    bool flip = false;
    for (auto _ : state) {
        tessary::traceStep((flip = !flip) ? f.second.get() : f.first.get(), f.view, tessary::demoTraceAxisTitles());
        f.repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

BENCHMARK(repaintOnly)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);
BENCHMARK(traceStepOnly)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);
BENCHMARK(traceStepAndRepaint)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
