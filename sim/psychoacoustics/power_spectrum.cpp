// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/power_spectrum.h"

#include "sim/fft.h"
#include "sim/spectrum_analysis.h"

#include <cmath>
#include <complex>
#include <limits>

namespace tessary::psychoacoustics {

namespace {

// Two routes lead to lines of mean square pressure: powerSpectrum transforms samples, and
// powerLinesOf turns levels in dB back into Pa^2. thirdOctaveLevels weighs such lines into each
// band and converts the sums with levelOf. Both directions of the dB conversion use this one
// reference, so a level taken to a mean square and back keeps its value.
constexpr double kReferencePressure = 20e-6;  // Pa
// 25 Hz is band n = -16 of the series 1000 * 10^(n/10).
constexpr int kFirstBandIndex = -16;

}  // namespace

double levelOf(double meanSquare)
{
    // Negated so that NaN ends here too, and log10 sees only positive values.
    if (!(meanSquare > 0.0))
        return -std::numeric_limits<double>::infinity();
    // 4e-6 Pa^2 (0.002 Pa RMS) over 4e-10 is 1e4, so 40 dB.
    return 10.0 * std::log10(meanSquare / (kReferencePressure * kReferencePressure));
}

std::vector<PowerLine> powerSpectrum(const float* pascal, std::size_t count, double rate)
{
    if (!pascal || count < 2 || !std::isfinite(rate) || rate <= 0.0)
        return {};
    std::vector<std::complex<double>> spectrum(count);
    for (std::size_t n = 0; n < count; ++n) {
        if (!std::isfinite(pascal[n]))
            return {};
        spectrum[n] = pascal[n];
    }
    sim::forwardFft(spectrum);
    // Suits a transform that sums without scaling: a sine of amplitude A on a bin then has
    // magnitude A count / 2, and twice its square over count^2 is its mean square A^2 / 2.
    const double scale = 1.0 / (static_cast<double>(count) * static_cast<double>(count));
    const double binWidth = rate / static_cast<double>(count);
    std::vector<PowerLine> lines;
    lines.reserve(count / 2);
    // An odd count has no Nyquist bin: 5 samples give k = 1 and 2, both doubled, while 4 samples
    // give k = 2 at rate / 2, taken once.
    for (std::size_t k = 1; k <= count / 2; ++k) {
        // Below Nyquist a bin stands for a positive and a negative frequency: twice the power.
        const double twoSided = 2 * k == count ? 1.0 : 2.0;
        lines.push_back({static_cast<double>(k) * binWidth, twoSided * std::norm(spectrum[k]) * scale});
    }
    return lines;
}

std::vector<PowerLine> powerLinesOf(const sim::PressureSpectrum& spectrum)
{
    std::vector<PowerLine> lines;
    const std::vector<sim::SpectrumLine> levels = spectrum.lines(0.0, std::numeric_limits<double>::infinity());
    lines.reserve(levels.size());
    // A level that is not finite keeps its line, with no power.
    for (const sim::SpectrumLine& line : levels)
        lines.push_back({line.frequency, std::isfinite(line.level) ? kReferencePressure * kReferencePressure
                                                                         * std::pow(10.0, line.level / 10.0)
                                                                   : 0.0});
    return lines;
}

ThirdOctaveLevels thirdOctaveLevels(std::span<const PowerLine> lines)
{
    // Relative bandwidth of a 1/3-octave band: edges a factor 10^(1/20) either side of the centre.
    const double relativeWidth = std::pow(10.0, 1.0 / 20.0) - std::pow(10.0, -1.0 / 20.0);
    ThirdOctaveLevels levels;
    for (std::size_t b = 0; b < kLoudnessBandCount; ++b) {
        // b = 0 gives 25.12 Hz and b = 16 gives 1000 Hz: the exact centres, not the nominal ones.
        // Without the cast the negative index would wrap to a huge unsigned number.
        const double centre = 1000.0 * std::pow(10.0, (kFirstBandIndex + static_cast<int>(b)) / 10.0);
        double power = 0.0;
        for (const PowerLine& line : lines) {
            if (!(line.frequency > 0.0))
                continue;
            // The band-pass's normalised frequency; its power gain is 1 / (1 + w^6).
            const double w = (line.frequency / centre - centre / line.frequency) / relativeWidth;
            // At a band edge w is 1 or -1 and half the power passes. A line one band above the
            // centre has w = 2.01, so about 1/68 passes, 18 dB down.
            const double w2 = w * w;
            power += line.meanSquare / (1.0 + w2 * w2 * w2);
        }
        levels[b] = levelOf(power);
    }
    return levels;
}

}  // namespace tessary::psychoacoustics
