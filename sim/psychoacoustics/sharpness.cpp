// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/sharpness.h"

#include <cmath>

namespace tessary::psychoacoustics {

namespace {

// Sums the specific loudness step by step, weighted by its place on the Bark scale, and divides by
// the total loudness.
constexpr double kScale = 0.11;          // acum
constexpr double kWeightingKnee = 15.8;  // Bark

double weighting(double rate)
{
    // The branches meet at the knee, 0.15 + 0.85 = 1; at 24 Bark the weight is about 5.55.
    return rate <= kWeightingKnee ? 1.0 : 0.15 * std::exp(0.42 * (rate - kWeightingKnee)) + 0.85;
}

}  // namespace

double sharpness(const Loudness& loudness)
{
    if (!(loudness.sone > 0.0))
        return 0.0;
    double moment = 0.0;
    for (std::size_t step = 0; step < kBarkSteps; ++step) {
        // Entry 0 belongs to 0.1 Bark, hence step + 1.
        const double rate = kBarkStep * static_cast<double>(step + 1);
        moment += loudness.specific[step] * weighting(rate) * rate * kBarkStep;
    }
    return kScale * moment / loudness.sone;
}

}  // namespace tessary::psychoacoustics
