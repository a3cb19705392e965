// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a demo command costs the spectrum window: the spectrum of the demo's data set with the
// redraw of its chart, against one frame at 60 Hz (16.7 ms). The repaint of an unchanged window
// is measured alongside as the baseline. The data sets are demos 1 and 4 as the generator
// computes them (demo 4, at 500 rpm, has the most lines between 20 Hz and 20 kHz).
//
//   QT_QPA_PLATFORM=offscreen spectrum_bench
#include "bench/support/median_reporter.h"
#include "data/matrix.h"
#include "sim/demo_catalogue.h"
#include "sim/demo_model.h"
#include "ui/shell/fonts.h"
#include "ui/spectrum.h"

#include <QApplication>
#include <QImage>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Demo {
    std::shared_ptr<TMatrix> dataSet;
    QStringList report;
};

// The demo's data set as the program loads it (time, pressure; current and force left 0, which
// the spectrum does not read), and its report's marker lines.
Demo computedDemo(int number)
{
    using namespace tessary::sim;
    const DemoModel model;
    const DemoResult result = model.compute(demoDefinition(number));
    const auto count = static_cast<int32_t>(result.sound.pressure.size());
    Demo demo{std::make_shared<TMatrix>(4, count), {}};
    for (int32_t c = 0; c < count; ++c) {
        demo.dataSet->SetElement(1, c + 1, c * result.drive.sampleInterval);
        demo.dataSet->SetElement(2, c + 1, result.sound.pressure[std::size_t(c)]);
    }
    const double phase = result.point.speed / 60.0 * 4;
    demo.report << QStringLiteral("Demo %1").arg(number) << QStringLiteral("Phase frequency [Hz] : %1").arg(phase)
                << QStringLiteral("Stroke frequency [Hz] : %1").arg(3 * phase)
                << QStringLiteral("Stator modes [Hz] : 2:1634 4:6541 0:10883");
    return demo;
}

struct Fixture {
    Fixture() : image(900, 620, QImage::Format_ARGB32_Premultiplied)
    {
        window.resize(image.size());
        window.show();
        QCoreApplication::processEvents();
        show(demos[0]);
        repaint();
    }
    // Everything the window paints, as the next frame would.
    void repaint() { window.render(&image); }
    // The spectrum step's work (spectrum and psychoacoustic figures), here on this thread, and the window's drawing of its result.
    void show(const Demo& demo)
    {
        window.showSpectrum(tessary::analysisOf(tessary::shownOf(demo.dataSet, demo.report)));
    }

    static inline Demo demos[2];
    TFspectrum window;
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

void spectrumAndRedraw(benchmark::State& state)
{
    Fixture f;
    bool flip = false;
    for (auto _ : state) {
        // Alternating demos, so every command changes the spectrum, the comparison and the axis.
        const Demo& demo = Fixture::demos[(flip = !flip) ? 1 : 0];
        f.show(demo);
        f.repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

BENCHMARK(repaintOnly)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);
BENCHMARK(spectrumAndRedraw)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    if (!tessary::bench::initializeInterleaved(argc, argv))
        return 1;
    Fixture::demos[0] = computedDemo(1);
    Fixture::demos[1] = computedDemo(4);
    tessary::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.medianSeconds;
    if (!t.contains("repaintOnly") || !t.contains("spectrumAndRedraw"))
        return 0;
    std::printf("\nspectrum and redraw of one demo: median %.2f ms = %.2f of a 60 Hz frame (goal <= 1); "
                "repaint alone %.2f ms, %.1fx less\n",
                t.at("spectrumAndRedraw") * 1e3, t.at("spectrumAndRedraw") / kFrameSeconds, t.at("repaintOnly") * 1e3,
                t.at("spectrumAndRedraw") / t.at("repaintOnly"));
    return 0;
}
