// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_spectrum.h"

#include "sim/a_weighting.h"
#include "sim/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <limits>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace tessary::sim {

// Turns one period of sound pressure into A-weighted mean-square power per bin, and answers each
// later question about level, band, line or harmonic from that stored array, its bin width and its
// total. The transform therefore runs once, in the constructor, and the queries only sum, compare
// or sort bins. Bin 0 stays zero and the top half-rate bin is left out, so a constant pressure
// offset adds nothing. A matrix file reaches the same constructor through its first two rows,
// while the report reader stands apart and picks two numbers out of text.
DemoSpectrum::DemoSpectrum(const std::vector<double>& pressure, double sampleInterval)
{
    const std::size_t n = pressure.size();
    std::vector<std::complex<double>> spectrum(pressure.begin(), pressure.end());
    forwardFft(spectrum);
    binWidth_ = 1.0 / (sampleInterval * static_cast<double>(n));
    weightedPower_.assign(n / 2, 0.0);
    for (std::size_t k = 1; k < n / 2; ++k) {
        // The factor 2 folds in the mirrored negative frequency. A sine of amplitude A filling
        // whole periods gives a magnitude of A*n/2, so this yields A*A/2, its mean square.
        const double meanSquare = 2.0 * std::norm(spectrum[k]) / (static_cast<double>(n) * static_cast<double>(n));
        weightedPower_[k] = meanSquare * std::pow(10.0, aWeighting(static_cast<double>(k) * binWidth_) / 10.0);
    }
    total_ = std::accumulate(weightedPower_.begin(), weightedPower_.end(), 0.0);
}

DemoSpectrum DemoSpectrum::fromMatrixFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    int rows = 0, columns = 0, first = 0, second = 0;
    // The second and fourth header numbers size the matrix, and at least two rows are needed
    // because row[1] is read below.
    if (!(file >> first >> columns >> second >> rows) || rows < 2)
        throw std::runtime_error("not a demo data file: " + path.string());
    std::vector<double> time, pressure;
    std::vector<double> row(static_cast<std::size_t>(rows));
    for (int c = 0; c < columns; ++c) {
        for (double& value : row)
            if (!(file >> value))
                throw std::runtime_error("short demo data file: " + path.string());
        time.push_back(row[0]);
        pressure.push_back(row[1]);
    }
    // The first two times stand for the whole spacing; with fewer than two columns, at() throws.
    return DemoSpectrum(pressure, time.at(1) - time.at(0));
}

namespace {

double decibels(double meanSquare)
{
    return 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure));
}

}  // namespace

double DemoSpectrum::levelA() const
{
    return decibels(total_);
}

double DemoSpectrum::bandLevelA(double from, double to) const
{
    double sum = 0.0;
    for (std::size_t k = 1; k < weightedPower_.size(); ++k) {
        const double f = static_cast<double>(k) * binWidth_;
        if (f >= from && f < to)
            sum += weightedPower_[k];
    }
    return decibels(sum);
}

double DemoSpectrum::lineProminence(double from, double to) const
{
    double strongest = 0.0, inBand = 0.0;
    for (std::size_t k = 1; k < weightedPower_.size(); ++k) {
        const double f = static_cast<double>(k) * binWidth_;
        strongest = std::max(strongest, weightedPower_[k]);
        if (f >= from && f < to)
            inBand = std::max(inBand, weightedPower_[k]);
    }
    return 10.0 * std::log10(inBand / strongest);
}

std::vector<SpectralLine> DemoSpectrum::strongestLines(int count) const
{
    std::vector<std::size_t> bins(weightedPower_.size());
    std::iota(bins.begin(), bins.end(), 0);
    // Without this cap, a count above the number of bins would send the sort past the end.
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(count), bins.size());
    std::partial_sort(bins.begin(), bins.begin() + static_cast<long>(kept), bins.end(),
                      [&](std::size_t a, std::size_t b) { return weightedPower_[a] > weightedPower_[b]; });
    std::vector<SpectralLine> lines;
    for (std::size_t i = 0; i < kept; ++i)
        lines.push_back({static_cast<double>(bins[i]) * binWidth_, weightedPower_[bins[i]] / total_,
                         decibels(weightedPower_[bins[i]])});
    return lines;
}

double DemoSpectrum::shareOnHarmonics(double frequency) const
{
    const double step = frequency / binWidth_;
    double sum = 0.0;
    for (std::size_t k = 1; k < weightedPower_.size(); ++k) {
        const double harmonic = static_cast<double>(k) / step;
        // The distance to the nearest harmonic is turned back into bins, and less than half a bin
        // counts. With step 10.4, bin 21 is 0.2 bins from harmonic 2 and is summed; bin 22 is 1.2
        // away and is not.
        if (std::abs(harmonic - std::round(harmonic)) * step < 0.5)
            sum += weightedPower_[k];
    }
    return sum / total_;
}

ReportFigures reportFigures(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    ReportFigures figures{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    std::string line;
    while (std::getline(file, line)) {
        // rfind at position 0 is a prefix test. The value is read from column 20, and stod stops
        // at the unit behind it.
        if (line.rfind("Mean torque", 0) == 0)
            figures.meanTorque = std::stod(line.substr(20));
        if (line.rfind("Phase current", 0) == 0) {
            const std::size_t comma = line.find(", ");
            if (comma != std::string::npos)
                figures.peakCurrent = std::stod(line.substr(comma + 2));
        }
    }
    return figures;
}

}  // namespace tessary::sim
