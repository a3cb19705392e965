// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading one demo data set (4 x 8192 values as a simulation writes them) with LoadFromFile,
// against three baselines measured in the same run: a plain std::ifstream >> double loader of the
// same file, and bare std::from_chars and fast_float::from_chars loops over the same bytes already
// in memory: general conversions with no file to read, which the reader beats only by taking the
// form simulations write with fixed steps. Prints
// MB/s and the ratios from the medians of the repetitions, in CPU time (the reader's system calls
// included): on a shared machine wall time measures the neighbours as much as the code.
#include "data/byte_source.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"

#include "bench/support/median_reporter.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 8192;

// Signed values with 15 to 17 significant digits in exponent notation, CR LF after each sample:
// time, sound pressure, current and force of one sample per line.
std::string simulationText()
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double scales[kRows] = {1e-2, 3.0, 40.0, 2e3};
    std::string text = "1 8192 1 4\r\n";
    char value[40];
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const double x = r == 0 ? c * 2.5e-5 : unit(random) * scales[r] * std::pow(10.0, unit(random) * 3);
            std::snprintf(value, sizeof value, "%.*E%s", 14 + (c + r) % 3, x, r == kRows - 1 ? "\r\n" : " ");
            text += value;
        }
    }
    return text;
}

const std::string& fileText()
{
    static const std::string text = simulationText();
    return text;
}

const std::string& filePath()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "tessary-bench-demo.mat";
        std::ofstream(file, std::ios::binary) << fileText();
        return file.string();
    }();
    return path;
}

void LoadFromFile(benchmark::State& state)
{
    TMatrix matrix(kRows, kColumns);
    for (auto _ : state) {
        if (!matrix.LoadFromFile(filePath()))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileText().size()));
}

// The same reader fed from memory: what the reading of the file itself costs is the difference.
class MemorySource final : public tessary::ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    tessary::ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min(into.size(), bytes_.size());
        std::memcpy(into.data(), bytes_.data(), count);
        bytes_.remove_prefix(count);
        return {count, 0};
    }

private:
    std::string_view bytes_;
};

void ReaderInMemory(benchmark::State& state)
{
    TMatrix matrix(kRows, kColumns);
    for (auto _ : state) {
        MemorySource source(fileText());
        if (!tessary::readMatrixText(matrix, source))
            state.SkipWithError("the text did not load");
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileText().size()));
}

void IfstreamLoader(benchmark::State& state)
{
    TMatrix matrix(kRows, kColumns);
    for (auto _ : state) {
        std::ifstream in(filePath(), std::ios::binary);
        int c1, c2, r1, r2;
        in >> c1 >> c2 >> r1 >> r2;
        for (int c = c1; c <= c2; ++c)
            for (int r = r1; r <= r2; ++r) {
                double value;
                in >> value;
                matrix.SetElement(r, c, value);
            }
        benchmark::DoNotOptimize(matrix.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileText().size()));
}

// Skips the separators in front of each value and converts it with `convert`, which returns
// where the value ends.
template <typename Convert>
void convertInMemory(benchmark::State& state, Convert convert)
{
    const std::string& text = fileText();
    std::unique_ptr<double[]> values(new double[kRows * kColumns]);
    for (auto _ : state) {
        const char* p = text.data() + text.find('\n') + 1;
        const char* const end = text.data() + text.size();
        for (int i = 0; i < kRows * kColumns; ++i) {
            while (p != end && static_cast<unsigned char>(*p) <= ' ')
                ++p;
            p = convert(p, end, values[i]);
        }
        benchmark::DoNotOptimize(values.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileText().size()));
}

void FromCharsInMemory(benchmark::State& state)
{
    convertInMemory(state,
                    [](const char* p, const char* end, double& value) { return std::from_chars(p, end, value).ptr; });
}

void FastFloatInMemory(benchmark::State& state)
{
    convertInMemory(
        state, [](const char* p, const char* end, double& value) { return fast_float::from_chars(p, end, value).ptr; });
}

BENCHMARK(LoadFromFile)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(ReaderInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(IfstreamLoader)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(FromCharsInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(FastFloatInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (!tessary::bench::initializeInterleaved(argc, argv))
        return 1;
    tessary::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& t = reporter.medianSeconds;
    for (const char* name : {"LoadFromFile", "IfstreamLoader", "FromCharsInMemory", "FastFloatInMemory"})
        if (!t.contains(name))
            return 0;
    const double megabytes = fileText().size() / 1e6;
    std::printf("\nfile: %zu bytes, %d values (medians)\n", fileText().size(), kRows * kColumns);
    for (const auto& [name, seconds] : t)
        std::printf("  %-18s %8.1f us  %7.1f MB/s\n", name.c_str(), seconds * 1e6, megabytes / seconds);
    std::printf("LoadFromFile vs ifstream >> double: %.2fx faster (goal >= 8x)\n",
                t.at("IfstreamLoader") / t.at("LoadFromFile"));
    std::printf("LoadFromFile vs in-memory std::from_chars: %.2fx its speed (goal >= 1.0x)\n",
                t.at("FromCharsInMemory") / t.at("LoadFromFile"));
    std::printf("LoadFromFile vs in-memory fast_float: %.2fx its speed (aim 1.0x)\n",
                t.at("FastFloatInMemory") / t.at("LoadFromFile"));
    return 0;
}
