// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the psychoacoustic figures add to the spectrum step for one demo: loudness, sharpness and
// the most prominent tone from the demo's spectrum (goal: at most 20 ms), against the spectrum
// itself (the transform of the revolution) as the baseline of the same run. The demos are 1 and 4
// as the generator computes them (demo 4, at 500 rpm, has the most lines, and so the most
// candidate tones).
//
//   psychoacoustics_bench
#include "bench/support/median_reporter.h"
#include "sim/demo_catalogue.h"
#include "sim/demo_model.h"
#include "sim/psychoacoustics/figures.h"
#include "sim/spectrum_analysis.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace tessary;

struct Demo {
    std::vector<double> pressure;
    double sampleInterval = 0.0;
};

Demo demos[2];

Demo computedDemo(int number)
{
    const sim::DemoModel model;
    const sim::DemoResult result = model.compute(sim::demoDefinition(number));
    return {result.sound.pressure, result.drive.sampleInterval};
}

void spectrumOnly(benchmark::State& state)
{
    bool flip = false;
    for (auto _ : state) {
        const Demo& demo = demos[(flip = !flip) ? 1 : 0];
        sim::PressureSpectrum spectrum(demo.pressure, demo.sampleInterval);
        benchmark::DoNotOptimize(spectrum);
    }
}

void spectrumAndFigures(benchmark::State& state)
{
    bool flip = false;
    for (auto _ : state) {
        const Demo& demo = demos[(flip = !flip) ? 1 : 0];
        sim::PressureSpectrum spectrum(demo.pressure, demo.sampleInterval);
        psychoacoustics::Figures figures = psychoacoustics::figuresOf(psychoacoustics::powerLinesOf(spectrum));
        benchmark::DoNotOptimize(figures);
    }
}

BENCHMARK(spectrumOnly)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);
BENCHMARK(spectrumAndFigures)->Unit(benchmark::kMillisecond)->Repetitions(30)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (!tessary::bench::initializeInterleaved(argc, argv))
        return 1;
    demos[0] = computedDemo(1);
    demos[1] = computedDemo(4);
    tessary::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.medianSeconds;
    if (!t.contains("spectrumOnly") || !t.contains("spectrumAndFigures"))
        return 0;
    const double figures = t.at("spectrumAndFigures") - t.at("spectrumOnly");
    std::printf("\nfigures of one demo: median %.2f ms (goal <= 20 ms) on top of its spectrum, %.2f ms; with the "
                "spectrum %.2f ms, %.1fx the spectrum alone\n",
                figures * 1e3, t.at("spectrumOnly") * 1e3, t.at("spectrumAndFigures") * 1e3,
                t.at("spectrumAndFigures") / t.at("spectrumOnly"));
    return 0;
}
