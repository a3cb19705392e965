// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A level map drawn as one image: a cell per value, coloured by the viridis map over a level
// range, and the colour bar that reads the colours back as levels. One image scaled when painted
// costs the same whatever the number of cells; a chart item per cell would not.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QPainter;
class QRectF;

namespace tessary::chart {

struct LevelRange {
    double bottom = 0.0;  // drawn in the colour of 0
    double top = 1.0;     // drawn in the colour of 1

    // Where a level lies from bottom (0) to top (1), not clamped.
    double fraction(double level) const { return (level - bottom) / (top - bottom); }
};

// One column per entry of columns, one row per value of a column, its first value in the bottom
// row. Every column must hold as many values as the first; levels beyond the range take its end
// colours.
QImage heatMapImage(const std::vector<std::vector<double>>& columns, const LevelRange& range);

// A vertical bar with the range's colours from bottom to top, a tick and its level every
// tickStep from the first multiple of tickStep at or above the bottom, and the unit above it.
void drawColourBar(QPainter& painter, const QRectF& bar, const LevelRange& range, double tickStep, const QString& unit);

}  // namespace tessary::chart
