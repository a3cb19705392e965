// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark glue for the benchmarks that print ratios against a baseline of the same run:
// the median of each benchmark's repetitions, and a start whose repetitions take turns.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tessary::bench {

// Keeps the median time of each benchmark for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medianSeconds[run.run_name.function_name] = run.cpu_accumulated_time / run.iterations;
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medianSeconds;
};

// Starts Google Benchmark with the repetitions of all benchmarks taking turns in random order, so
// that a change in the machine's load during the run falls on all of them alike and leaves the
// ratios fair. Arguments given on the command line come later and win. False when one of them is
// not understood (the library has said which).
inline bool initializeInterleaved(int argc, char** argv)
{
    // Kept for the life of the program: the library may hold on to the argument vector.
    static std::vector<char*> arguments(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

}  // namespace tessary::bench
