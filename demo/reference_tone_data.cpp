// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_tone_data.h"

#include "data/matrix.h"
#include "sim/a_weighting.h"
#include "sim/demo_files.h"
#include "sim/units.h"

#include <cmath>

namespace tessary {

std::shared_ptr<const TMatrix> referenceToneDataSet()
{
    // Fifty periods in 8192 samples: lines 8.8 Hz apart, the tone's exactly on one of them.
    constexpr int kSamples = 8192;
    constexpr int kPeriods = 50;
    const double interval = kPeriods / sim::kReferenceToneFrequency / kSamples;
    const double amplitude = std::sqrt(2.0) * sim::kReferencePressure * std::pow(10.0, sim::kReferenceToneLevel / 20.0);
    auto dataSet = std::make_shared<TMatrix>(2, kSamples);
    for (int n = 0; n < kSamples; ++n) {
        dataSet->SetElement(1, n + 1, n * interval);
        dataSet->SetElement(2, n + 1, amplitude * std::sin(2.0 * sim::kPi * kPeriods * n / kSamples));
    }
    return dataSet;
}

}  // namespace tessary
