// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chart/viridis.h"

#include "platform/chart/viridis_table.h"

#include <algorithm>
#include <cmath>

namespace tessary::chart {

QRgb viridisEntry(int index)
{
    const auto& entry = kViridisTable[static_cast<std::size_t>(std::clamp(index, 0, kViridisEntries - 1))];
    auto component = [](float value) { return static_cast<int>(std::lround(value * 255.0f)); };
    return qRgb(component(entry[0]), component(entry[1]), component(entry[2]));
}

QRgb viridisColour(double value)
{
    // Written as a negation so that NaN, for which every comparison is false, also takes entry 0
    // and never reaches lround.
    if (!(value > 0.0))
        return viridisEntry(0);
    // Scaled to the last index: 0.5 gives 127.5, which rounds to entry 128.
    return viridisEntry(static_cast<int>(std::lround(std::min(value, 1.0) * (kViridisEntries - 1))));
}

}  // namespace tessary::chart
