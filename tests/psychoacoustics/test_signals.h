// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Line spectra of the test signals: tones and flat noise at given levels, in Pa^2 per line.
#pragma once

#include "sim/psychoacoustics/power_spectrum.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessary::psychoacoustics::testing {

inline double meanSquareAt(double level)
{
    return 400e-12 * std::pow(10.0, level / 10.0);
}

inline std::vector<PowerLine> tone(double frequency, double level)
{
    return {{frequency, meanSquareAt(level)}};
}

// Lines `spacing` apart in [from, to), sharing the power of `level` between them.
inline std::vector<PowerLine> flatNoise(double from, double to, double level, double spacing = 1.0)
{
    std::vector<PowerLine> lines;
    for (double f = from; f < to; f += spacing)
        lines.push_back({f, 0.0});
    for (PowerLine& line : lines)
        line.meanSquare = meanSquareAt(level) / static_cast<double>(lines.size());
    return lines;
}

// The lines of both, sorted by frequency; lines at one frequency are added.
inline std::vector<PowerLine> mixed(std::vector<PowerLine> a, const std::vector<PowerLine>& b)
{
    for (const PowerLine& line : b) {
        auto same = std::find_if(a.begin(), a.end(), [&](const PowerLine& l) { return l.frequency == line.frequency; });
        if (same != a.end())
            same->meanSquare += line.meanSquare;
        else
            a.push_back(line);
    }
    std::sort(a.begin(), a.end(), [](const PowerLine& x, const PowerLine& y) { return x.frequency < y.frequency; });
    return a;
}

}  // namespace tessary::psychoacoustics::testing
