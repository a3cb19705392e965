// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a run-up costs: the standard 12 s run-up (300 to 4000 rpm, demo 1's control) against the
// steady demo at 3000 rpm computed in the same run. The goal is the run-up within 2 s of CPU time
// on one core; the ratio of the drive time each simulates per CPU second shows whether a miss is
// the machine's load or the run-up's own cost (both step the same drive model).
#include "sim/demo_model.h"
#include "sim/run_up.h"

#include "bench/support/median_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tessary::sim;

const DemoModel& model()
{
    static const DemoModel shared;
    return shared;
}

void StandardRunUp(benchmark::State& state)
{
    for (auto _ : state) {
        const RunUpResult result = computeRunUp(model(), demoDefinition(1).point.control);
        benchmark::DoNotOptimize(result.pressure.data());
    }
}

void SteadyDemo(benchmark::State& state)
{
    for (auto _ : state) {
        const DemoResult result = model().compute(demoDefinition(1));
        benchmark::DoNotOptimize(result.sound.pressure.data());
    }
}

BENCHMARK(StandardRunUp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(SteadyDemo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (!tessary::bench::initializeInterleaved(argc, argv))
        return 1;
    model();  // the machine tables, outside the timing
    tessary::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.medianSeconds;
    if (!t.contains("StandardRunUp") || !t.contains("SteadyDemo"))
        return 0;
    // The steady demo runs six revolutions at 3000 rpm: 0.12 s of drive time.
    const RunUpSettings settings;
    const double runUpRate = settings.sweep.duration / t.at("StandardRunUp");
    const double steadyRate = 0.12 / t.at("SteadyDemo");
    std::printf("\n12 s run-up: %.2f s CPU (goal <= 2 s)\n", t.at("StandardRunUp"));
    std::printf(
        "drive time per CPU second: run-up %.1f s, steady demo %.2f s (%.1fx: the run-up's steps are %.1fx as long)\n",
        runUpRate, steadyRate, runUpRate / steadyRate,
        1.0 / (settings.sweep.sampleRate * settings.sweep.stepsPerSample)
            / model().compute(demoDefinition(1)).drive.step);
    return 0;
}
