// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/campbell_model.h"

#include "sim/machine_parameters.h"

#include <algorithm>
#include <cmath>

namespace tessary::sim {

double phaseHarmonicFrequency(int order, double speed)
{
    return order * MachineParameters::kRotorPoles * speed / 60.0;
}

double speedOfPhaseHarmonic(int order, double frequency)
{
    return frequency * 60.0 / (order * MachineParameters::kRotorPoles);
}

CampbellModel::CampbellModel(const RunUpResult& runUp)
    : sweep_(runUp.sweep), windowSpeed_(runUp.windowSpeed), windowLevel_(runUp.windowLevelA)
{
    soundSeconds_ = runUp.sampleRate > 0.0 ? static_cast<double>(runUp.pressure.size()) / runUp.sampleRate : 0.0;

    double loudest = -1e300;
    for (const std::vector<double>& spectrum : runUp.spectrumA)
        for (double level : spectrum)
            loudest = std::max(loudest, level);
    mapLevels_.top = loudest > -1e300 ? std::ceil(loudest / kLevelTick) * kLevelTick : kLevelSpan;
    mapLevels_.bottom = mapLevels_.top - kLevelSpan;

    const std::size_t windows = windowSpeed_.size();
    if (windows > 0) {
        const double first = windowSpeed_.front(), last = windowSpeed_.back();
        const double lowest = std::min(first, last), highest = std::max(first, last);
        if (highest - lowest < 1e-6 * std::max(1.0, highest)) {
            // Held at one speed: the columns follow time, spread over a narrow band round it.
            lowestSpeed_ = lowest * 0.95;
            highestSpeed_ = highest * 1.05;
        } else {
            const double halfColumn = 0.5 * (highest - lowest) / static_cast<double>(windows - 1);
            lowestSpeed_ = lowest - halfColumn;
            highestSpeed_ = highest + halfColumn;
        }
        runsDown_ = last < first;
        const std::size_t bins = runUp.spectrumA.empty() ? 0 : runUp.spectrumA.front().size();
        mapFrequencyFrom_ = -0.5 * runUp.binWidth;
        mapFrequencyTo_ = (static_cast<double>(bins) - 0.5) * runUp.binWidth;
    }

    if (!windowLevel_.empty()) {
        const auto [quietest, loudestWindow] = std::minmax_element(windowLevel_.begin(), windowLevel_.end());
        stripLevels_.bottom = std::floor(*quietest / kLevelTick) * kLevelTick;
        stripLevels_.top =
            std::max(std::ceil(*loudestWindow / kLevelTick) * kLevelTick, stripLevels_.bottom + kLevelTick);
    } else {
        stripLevels_ = {0.0, kLevelTick};
    }

    // The harmonics up to the one that reaches the top at the highest speed. Higher ones would
    // only fill the low speeds, where a short-time window cannot tell its rays apart anyway.
    const double firstAtTop = phaseHarmonicFrequency(1, highestSpeed_);
    const int highestOrder = firstAtTop > 0.0 ? static_cast<int>(std::ceil(kTopFrequency / firstAtTop)) : 0;
    for (int order = 1; order <= std::min(highestOrder, kMostRays); ++order)
        rayOrders_.push_back(order);

    for (const StatorMode& mode : runUp.modes)
        // The undamped frequency, as the demos' reports list it: one value for a mode wherever it
        // is read, and the one a harmonic must meet to excite it most.
        if (mode.naturalFrequency() < kTopFrequency)
            modes_.push_back({mode.order, mode.naturalFrequency()});
}

std::optional<std::size_t> CampbellModel::loudestWindow() const
{
    if (windowLevel_.empty())
        return std::nullopt;
    return static_cast<std::size_t>(std::max_element(windowLevel_.begin(), windowLevel_.end()) - windowLevel_.begin());
}

std::optional<double> CampbellModel::speedAt(double seconds) const
{
    if (!(seconds >= 0.0 && seconds <= soundSeconds_) || !(sweep_.duration > 0.0))
        return std::nullopt;
    const double swept = std::min(seconds, sweep_.duration) / sweep_.duration;
    return sweep_.startSpeed + swept * (sweep_.endSpeed - sweep_.startSpeed);
}

}  // namespace tessary::sim
