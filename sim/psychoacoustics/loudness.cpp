// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessary::psychoacoustics {

namespace {

// The tables of the method, as the standard publishes them.

// Upper ends of the level ranges for the equal-loudness correction of the 11 bands 25 ... 250 Hz.
constexpr std::array<double, 8> kLevelRanges{45, 55, 65, 71, 80, 90, 100, 120};
// The corrections, dB, per range (rows) and band (columns).
constexpr double kLowFrequencyCorrection[8][11] = {
    {-32, -24, -16, -10, -5, 0, -7, -3, 0, -2, 0}, {-29, -22, -15, -10, -4, 0, -7, -2, 0, -2, 0},
    {-27, -19, -14, -9, -4, 0, -6, -2, 0, -2, 0},  {-25, -17, -12, -9, -3, 0, -5, -2, 0, -2, 0},
    {-23, -16, -11, -7, -3, 0, -4, -1, 0, -1, 0},  {-20, -14, -10, -6, -3, 0, -4, -1, 0, -1, 0},
    {-18, -12, -9, -6, -2, 0, -3, -1, 0, -1, 0},   {-15, -10, -8, -4, -2, 0, -3, -1, 0, -1, 0},
};
constexpr std::size_t kCriticalBands = 20;
// Critical band level at the threshold in quiet, without the ear's transmission, dB.
constexpr std::array<double, kCriticalBands> kThresholdLevel{30, 18, 12, 8, 7, 6, 5, 4, 3, 3,
                                                             3,  3,  3,  3, 3, 3, 3, 3, 3, 3};
// The ear's transmission in a free field, dB.
constexpr std::array<double, kCriticalBands> kTransmission{0,    0,    0,    0,    0,    0,  0,    0, 0, 0,
                                                           -0.5, -1.6, -3.2, -5.4, -5.6, -4, -1.5, 2, 5, 12};
// From a 1/3-octave level to the critical band level it stands for, dB.
constexpr std::array<double, kCriticalBands> kBandToCriticalBand{
    -0.25, -0.6, -0.8, -0.8, -0.5, 0, 0.5, 1.1, 1.5, 1.7, 1.8, 1.8, 1.7, 1.6, 1.4, 1.2, 0.8, 0.5, 0, -0.5};
// Upper ends of the approximated critical bands, Bark (the 21st closes the scale).
constexpr std::array<double, kCriticalBands + 1> kBandUpperRate{0.9,  1.8,  2.8,  3.5,  4.4,  5.4,  6.6,
                                                                7.9,  9.2,  10.6, 12.3, 13.8, 15.2, 16.7,
                                                                18.1, 19.3, 20.6, 21.8, 22.7, 23.6, 24.0};
// Specific loudness ranges that choose the steepness of the upper slopes, sone/Bark.
constexpr std::array<double, 18> kSlopeRanges{21.5, 18,   15.1, 11.5, 9,    6.1,  4.4,  3.1,   2.13,
                                              1.36, 0.82, 0.42, 0.30, 0.22, 0.15, 0.10, 0.035, 0};
// Steepness of the upper slopes, (sone/Bark)/Bark, per range (rows) and critical band (columns;
// the eighth serves every band above it).
constexpr double kUpperSlope[18][8] = {
    {13, 8.2, 6.3, 5.5, 5.5, 5.5, 5.5, 5.5},          {9, 7.5, 6, 5.1, 4.5, 4.5, 4.5, 4.5},
    {7.8, 6.7, 5.6, 4.9, 4.4, 3.9, 3.9, 3.9},         {6.2, 5.4, 4.6, 4.0, 3.5, 3.2, 3.2, 3.2},
    {4.5, 3.8, 3.6, 3.2, 2.9, 2.7, 2.7, 2.7},         {3.7, 3.0, 2.8, 2.35, 2.2, 2.2, 2.2, 2.2},
    {2.9, 2.3, 2.1, 1.9, 1.8, 1.7, 1.7, 1.7},         {2.4, 1.7, 1.5, 1.35, 1.3, 1.3, 1.3, 1.3},
    {1.95, 1.45, 1.3, 1.15, 1.1, 1.1, 1.1, 1.1},      {1.5, 1.2, 0.94, 0.86, 0.82, 0.82, 0.82, 0.82},
    {0.72, 0.67, 0.64, 0.63, 0.62, 0.62, 0.62, 0.62}, {0.59, 0.53, 0.51, 0.50, 0.42, 0.42, 0.42, 0.42},
    {0.40, 0.33, 0.26, 0.24, 0.24, 0.22, 0.22, 0.22}, {0.27, 0.21, 0.20, 0.18, 0.17, 0.17, 0.17, 0.17},
    {0.16, 0.15, 0.14, 0.12, 0.11, 0.11, 0.11, 0.11}, {0.12, 0.11, 0.10, 0.08, 0.08, 0.08, 0.08, 0.08},
    {0.09, 0.08, 0.07, 0.06, 0.06, 0.06, 0.06, 0.05}, {0.06, 0.05, 0.03, 0.02, 0.02, 0.02, 0.02, 0.02},
};
constexpr double kHighestLowBandLevel = 120.0;  // dB, the end of the correction's table

double intensityOf(double level)
{
    return std::isfinite(level) ? std::pow(10.0, level / 10.0) : 0.0;
}

double levelOfIntensity(double intensity)
{
    return intensity > 0.0 ? 10.0 * std::log10(intensity) : -std::numeric_limits<double>::infinity();
}

// The levels of the three lowest critical bands, gathered from the 1/3-octave bands 25 ... 250 Hz
// after the equal-loudness correction (six, three and two bands).
std::array<double, 3> lowCriticalBandLevels(const ThirdOctaveLevels& levels)
{
    std::array<double, 11> intensity{};
    for (std::size_t band = 0; band < intensity.size(); ++band) {
        const double level = std::min(levels[band], kHighestLowBandLevel);
        std::size_t range = 0;
        while (range + 1 < kLevelRanges.size() && level > kLevelRanges[range] - kLowFrequencyCorrection[range][band])
            ++range;
        intensity[band] = intensityOf(level + kLowFrequencyCorrection[range][band]);
    }
    auto sum = [&](std::size_t from, std::size_t to) {
        double total = 0.0;
        for (std::size_t band = from; band < to; ++band)
            total += intensity[band];
        return levelOfIntensity(total);
    };
    return {sum(0, 6), sum(6, 9), sum(9, 11)};
}

// Core loudness per critical band, sone/Bark, and a 21st band of none that closes the pattern.
std::array<double, kCriticalBands + 1> coreLoudness(const ThirdOctaveLevels& levels)
{
    const std::array<double, 3> low = lowCriticalBandLevels(levels);
    std::array<double, kCriticalBands + 1> core{};
    constexpr double kExponentShare = 0.25;
    for (std::size_t band = 0; band < kCriticalBands; ++band) {
        // Bands 315 Hz and up are one critical band each.
        double level = (band < 3 ? low[band] : levels[band + 8]) - kTransmission[band];
        if (!(level > kThresholdLevel[band]))
            continue;
        level -= kBandToCriticalBand[band];
        const double atThreshold = 0.0635 * std::pow(10.0, 0.025 * kThresholdLevel[band]);
        const double excitation = std::pow(
            1.0 - kExponentShare + kExponentShare * std::pow(10.0, 0.1 * (level - kThresholdLevel[band])), 0.25);
        core[band] = std::max(0.0, atThreshold * (excitation - 1.0));
    }
    // The threshold rises steeply across the lowest critical band: less of it is heard.
    const double lowestBandShare = 0.4 + 0.32 * std::pow(core[0], 0.2);
    if (lowestBandShare <= 1.0)
        core[0] *= lowestBandShare;
    return core;
}

std::size_t slopeColumn(std::size_t band)
{
    return std::min<std::size_t>(band == 0 ? 0 : band - 1, 7);
}

// The specific loudness pattern: each band's core loudness as a plateau, and where it falls
// towards the next band, the upper slope of masking, whose steepness depends on the loudness it
// falls from. The loudness is the pattern's area.
Loudness spreadAlongBarkScale(const std::array<double, kCriticalBands + 1>& core)
{
    Loudness result;
    double total = 0.0;
    double rateFrom = 0.0, loudnessFrom = 0.0;  // where the pattern has got to
    std::size_t step = 0;                       // next specific loudness step to fill
    std::size_t range = 0;                      // row of the slope tables in use
    // The steps at the pattern's rate up to `rateTo`, from a function of the rate.
    auto fillSteps = [&](double rateTo, auto valueAt) {
        while (step < kBarkSteps && kBarkStep * static_cast<double>(step + 1) <= rateTo) {
            result.specific[step] = std::max(0.0, valueAt(kBarkStep * static_cast<double>(step + 1)));
            ++step;
        }
    };
    for (std::size_t band = 0; band <= kCriticalBands; ++band) {
        // The small margin keeps the step at a band's upper end inside that band.
        const double bandTop = kBandUpperRate[band] + 0.0001;
        const double target = core[band];
        const std::size_t column = slopeColumn(band);
        do {
            double rateTo = 0.0, loudnessTo = 0.0;
            if (loudnessFrom > target) {
                // Falling along the upper slope, down to the range's end or the band's level.
                loudnessTo = std::max(kSlopeRanges[range], target);
                const double slope = kUpperSlope[range][column];
                rateTo = rateFrom + (loudnessFrom - loudnessTo) / slope;
                if (rateTo > bandTop) {
                    rateTo = bandTop;
                    loudnessTo = loudnessFrom - (rateTo - rateFrom) * slope;
                }
                total += (rateTo - rateFrom) * (loudnessFrom + loudnessTo) / 2.0;
                const double startRate = rateFrom, startLoudness = loudnessFrom;
                fillSteps(rateTo, [&](double z) { return startLoudness - (z - startRate) * slope; });
            } else {
                if (loudnessFrom < target) {
                    // A rise: the slope that follows is chosen by the level risen to.
                    range = 0;
                    while (range + 1 < kSlopeRanges.size() && kSlopeRanges[range] >= target)
                        ++range;
                }
                rateTo = bandTop;
                loudnessTo = target;
                total += loudnessTo * (rateTo - rateFrom);
                fillSteps(rateTo, [&](double) { return loudnessTo; });
            }
            // Exactly at the range's end (never after a rise, which chose a range below its level).
            if (loudnessTo == kSlopeRanges[range] && range + 1 < kSlopeRanges.size())
                ++range;
            rateFrom = rateTo;
            loudnessFrom = loudnessTo;
        } while (rateFrom < bandTop);
    }
    // The method states loudness to three decimals up to 16 sone, to two above.
    total = std::max(total, 0.0);
    result.sone = total <= 16.0 ? std::floor(total * 1000.0 + 0.5) / 1000.0 : std::floor(total * 100.0 + 0.5) / 100.0;
    result.phon = phonOf(result.sone);
    return result;
}

}  // namespace

double phonOf(double sone)
{
    if (sone >= 1.0)
        return 40.0 + 10.0 * std::log2(sone);
    return std::max(3.0, 40.0 * std::pow(sone + 0.0005, 0.35));
}

Loudness loudnessOfBands(const ThirdOctaveLevels& levels)
{
    return spreadAlongBarkScale(coreLoudness(levels));
}

Loudness loudnessOf(std::span<const PowerLine> lines)
{
    return loudnessOfBands(thirdOctaveLevels(lines));
}

Loudness loudness(const float* pascal, std::size_t count, double rate)
{
    return loudnessOf(powerSpectrum(pascal, count, rate));
}

}  // namespace tessary::psychoacoustics
