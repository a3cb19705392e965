// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/tonality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tessary::psychoacoustics {

namespace {

constexpr double kLowBandFrequency = 171.4;  // Hz; below it the lower neighbour would start under 20 Hz
constexpr double kLowestHeard = 20.0;        // Hz
constexpr double kLowBandReference = 100.0;  // Hz

struct Band {
    double lower, upper;
};

// The band df(f) wide whose edges have f as their geometric mean.
Band bandAround(double centre)
{
    const double width = criticalBandwidth(centre);
    const double lower = (-width + std::sqrt(width * width + 4.0 * centre * centre)) / 2.0;
    return {lower, lower + width};
}

// The neighbour that ends at `edge` (below it, or starts there, above it): one critical band wide
// at its own centre, found by a few fixed-point steps (the width changes slowly with frequency).
Band neighbourBelow(double edge)
{
    double centre = edge;
    Band band{};
    for (int i = 0; i < 20; ++i) {
        band = {std::max(0.0, edge - criticalBandwidth(centre)), edge};
        centre = std::sqrt(band.lower * band.upper);
    }
    return band;
}

Band neighbourAbove(double edge)
{
    double centre = edge;
    Band band{};
    for (int i = 0; i < 20; ++i) {
        band = {edge, edge + criticalBandwidth(centre)};
        centre = std::sqrt(band.lower * band.upper);
    }
    return band;
}

// Below the strongest line by more than this, a line holds only the transform's rounding noise
// (about 300 dB down): a band of such lines is empty, not a quiet neighbour to a tone.
constexpr double kRoundingNoiseShare = 1e-20;

// Power of the lines in [lower, upper). Summed band by band rather than from running sums: a
// difference of running sums loses a quiet band that lies above a strong line.
class BandPower {
public:
    explicit BandPower(std::span<const PowerLine> lines) : lines_(lines)
    {
        for (const PowerLine& line : lines)
            floor_ = std::max(floor_, line.meanSquare * kRoundingNoiseShare);
    }
    double operator()(Band band) const
    {
        double power = 0.0;
        for (auto line = firstAtOrAbove(band.lower); line != lines_.end() && line->frequency < band.upper; ++line)
            if (line->meanSquare > floor_)
                power += line->meanSquare;
        return power;
    }

private:
    std::span<const PowerLine>::iterator firstAtOrAbove(double frequency) const
    {
        return std::lower_bound(lines_.begin(), lines_.end(), frequency,
                                [](const PowerLine& line, double f) { return line.frequency < f; });
    }
    std::span<const PowerLine> lines_;
    double floor_ = 0.0;
};

// The threshold in quiet, dB re 20 uPa (Terhardt's approximation of the standard curve): a line
// below it is no tone anyone hears, however it stands out of the rounding noise around it.
double thresholdInQuiet(double frequency)
{
    const double kHz = frequency / 1000.0;
    return 3.64 * std::pow(kHz, -0.8) - 6.5 * std::exp(-0.6 * (kHz - 3.3) * (kHz - 3.3)) + 1e-3 * std::pow(kHz, 4.0);
}

// A line that another line of its own critical band outweighs is not what the ear hears as that
// band's tone. Without this rule a weak harmonic at the top of a dense series, where the upper
// neighbour band falls quiet, would win on its prominence ratio with a tone-to-noise ratio far
// below zero.
bool strongestInItsBand(std::span<const PowerLine> lines, std::size_t k)
{
    const Band band = bandAround(lines[k].frequency);
    for (std::size_t i = k; i-- > 0 && lines[i].frequency >= band.lower;)
        if (lines[i].meanSquare > lines[k].meanSquare)
            return false;
    for (std::size_t i = k + 1; i < lines.size() && lines[i].frequency < band.upper; ++i)
        if (lines[i].meanSquare > lines[k].meanSquare)
            return false;
    return true;
}

double ratioDb(double numerator, double denominator)
{
    if (!(denominator > 0.0))
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(numerator / denominator);
}

Tone toneOf(const BandPower& power, const PowerLine& line)
{
    const double f = line.frequency;
    const Band middle = bandAround(f);
    const double middlePower = power(middle);
    const double upperPower = power(neighbourAbove(middle.upper));
    double lowerPower = 0.0;
    if (f < kLowBandFrequency) {
        const Band lower{kLowestHeard, middle.lower};
        if (lower.upper > lower.lower)
            lowerPower = power(lower) * kLowBandReference / (lower.upper - lower.lower);
    } else {
        lowerPower = power(neighbourBelow(middle.lower));
    }
    const double prominence = ratioDb(middlePower, (lowerPower + upperPower) / 2.0);
    // What rounding leaves of the tone's own power in the band is no noise.
    const double noise = middlePower - line.meanSquare;
    return {f, prominence, ratioDb(line.meanSquare, noise > 1e-12 * middlePower ? noise : 0.0),
            prominence >= prominenceCriterion(f)};
}

}  // namespace

double criticalBandwidth(double frequency)
{
    const double kHz = frequency / 1000.0;
    return 25.0 + 75.0 * std::pow(1.0 + 1.4 * kHz * kHz, 0.69);
}

double prominenceCriterion(double frequency)
{
    return frequency >= 1000.0 ? 9.0 : 9.0 + 10.0 * std::log10(1000.0 / frequency);
}

Tone toneAt(std::span<const PowerLine> lines, double frequency)
{
    const BandPower power(lines);
    const auto line = std::lower_bound(lines.begin(), lines.end(), frequency,
                                       [](const PowerLine& l, double f) { return l.frequency < f; });
    if (line == lines.end() || line->frequency != frequency)
        return {frequency, -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false};
    return toneOf(power, *line);
}

std::optional<Tone> mostProminentTone(std::span<const PowerLine> lines)
{
    const BandPower power(lines);
    std::optional<Tone> best;
    double bestExcess = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const PowerLine& line = lines[k];
        if (line.frequency < kLowestToneFrequency || line.frequency > kHighestToneFrequency
            || !(levelOf(line.meanSquare) > thresholdInQuiet(line.frequency)))
            continue;
        const bool aboveBelow = k == 0 || line.meanSquare > lines[k - 1].meanSquare;
        const bool aboveAbove = k + 1 == lines.size() || line.meanSquare > lines[k + 1].meanSquare;
        if (!aboveBelow || !aboveAbove || !strongestInItsBand(lines, k))
            continue;
        const Tone tone = toneOf(power, line);
        const double excess = tone.prominenceRatio - prominenceCriterion(tone.frequency);
        if (!best || excess > bestExcess) {
            best = tone;
            bestExcess = excess;
        }
    }
    return best;
}

}  // namespace tessary::psychoacoustics
