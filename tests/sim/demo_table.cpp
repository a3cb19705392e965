// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sim_demo_table FOLDER: per demo of a generated folder, the A-weighted level, the strongest
// lines with their share of the A-weighted energy, the mean torque and the peak current, as a
// Markdown table. For comparing two versions of the generator by their output.
#include "demo_spectrum.h"

#include "sim/number_text.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    using namespace tessary::sim;
    if (argc != 2) {
        std::fputs("usage: sim_demo_table FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::puts("| demo | dB(A) | strongest lines (share of A-weighted energy) | torque N m | peak A |");
    std::puts("|---|---|---|---|---|");
    for (int n = 1; n <= 11; ++n) {
        const std::string stem = "demo" + std::to_string(n);
        const DemoSpectrum spectrum = DemoSpectrum::fromMatrixFile(folder / (stem + ".mat"));
        const ReportFigures figures = reportFigures(folder / (stem + "w.dat"));
        std::string lines;
        for (const SpectralLine& line : spectrum.strongestLines(3))
            lines += (lines.empty() ? "" : ", ") + fixedText(line.frequency, 0) + " Hz "
                     + fixedText(100.0 * line.share, 0) + " %";
        std::printf("| %d | %s | %s | %s | %s |\n", n, fixedText(spectrum.levelA(), 1).c_str(), lines.c_str(),
                    fixedText(figures.meanTorque, 2).c_str(), fixedText(figures.peakCurrent, 2).c_str());
    }
    std::puts("");
    std::puts("A-weighted octave band levels, dB(A):");
    std::puts("");
    std::puts("| demo | 125 | 250 | 500 | 1k | 2k | 4k | 8k | 16k |");
    std::puts("|---|---|---|---|---|---|---|---|---|");
    for (int n = 1; n <= 11; ++n) {
        const DemoSpectrum spectrum = DemoSpectrum::fromMatrixFile(folder / ("demo" + std::to_string(n) + ".mat"));
        std::string row = "| " + std::to_string(n) + " |";
        for (double centre = 125.0; centre < 20000.0; centre *= 2.0) {
            const double level = spectrum.bandLevelA(centre / std::sqrt(2.0), centre * std::sqrt(2.0));
            row += " " + (level > 0.0 ? fixedText(level, 1) : std::string("-")) + " |";
        }
        std::puts(row.c_str());
    }
    return 0;
}
