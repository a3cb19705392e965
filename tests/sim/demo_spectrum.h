// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener's ear picks out of a demo: the A-weighted spectrum of one revolution of its
// pressure, as the data file holds it, with the measures the audible-contrast checks compare.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessary::sim {

struct SpectralLine {
    double frequency;  // Hz
    double share;      // of the A-weighted energy
    double levelA;     // dB(A)
};

class DemoSpectrum {
public:
    // pressure: one period, a power of two of samples, sampleInterval apart.
    DemoSpectrum(const std::vector<double>& pressure, double sampleInterval);
    // From a data file of the demo folder (time in row 1, pressure in row 2).
    static DemoSpectrum fromMatrixFile(const std::filesystem::path& path);

    double binWidth() const { return binWidth_; }
    double levelA() const;
    // The A-weighted level of what lies in [from, to).
    double bandLevelA(double from, double to) const;
    // The strongest bin in [from, to) against the strongest bin of all, in dB (0 when it is the
    // strongest; -inf when the band holds nothing).
    double lineProminence(double from, double to) const;
    // The strongest bins, strongest first.
    std::vector<SpectralLine> strongestLines(int count) const;
    // The share of the A-weighted energy that lies on the harmonics of the given frequency.
    double shareOnHarmonics(double frequency) const;

private:
    std::vector<double> weightedPower_;  // Pa^2 per bin, A-weighted; bin k at k * binWidth_
    double binWidth_;
    double total_;
};

// Mean torque (N m) and peak current (A) as a report gives them; NaN when a line is missing.
struct ReportFigures {
    double meanTorque;
    double peakCurrent;
};
ReportFigures reportFigures(const std::filesystem::path& path);

}  // namespace tessary::sim
