// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The published viridis table, kept in a file of its own under its own licence.
#pragma once

#include "platform/chart/viridis.h"

#include <array>

namespace tessary::chart {

extern const std::array<std::array<float, 3>, kViridisEntries> kViridisTable;

}  // namespace tessary::chart
