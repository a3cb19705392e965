// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a demo data file: the header "1 <samples> 1 4", then for each sample its time,
// sound pressure, phase current and normal force, one sample per line with CR LF line ends.
#pragma once

#include <string>
#include <vector>

namespace tessary::sim {

// All four traces must have the same length.
std::string matrixFileText(double sampleInterval, const std::vector<double>& pressure,
                           const std::vector<double>& current, const std::vector<double>& force);

}  // namespace tessary::sim
