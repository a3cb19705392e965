// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chart/heat_map.h"

#include "platform/chart/viridis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <stdexcept>

namespace tessary::chart {

// Turns columns of levels into an image of one pixel per value, and paints the colour bar that
// goes with it. Both place a level with LevelRange::fraction(), the cells to pick a colour and the
// bar to position its ticks, so the two agree only when they are given the same range. Images
// count rows from the top while levels grow upwards, so both fill their rows in reverse.
QImage heatMapImage(const std::vector<std::vector<double>>& columns, const LevelRange& range)
{
    if (columns.empty() || columns.front().empty())
        return {};
    const int width = static_cast<int>(columns.size());
    const int height = static_cast<int>(columns.front().size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        const std::vector<double>& column = columns[static_cast<std::size_t>(x)];
        if (static_cast<int>(column.size()) != height)
            throw std::invalid_argument("every column of a level map holds the same number of values");
        // The first value goes to the bottom row: with a height of 3, y = 0 is written to row 2
        // and y = 2 to row 0.
        for (int y = 0; y < height; ++y)
            image.setPixel(x, height - 1 - y, viridisColour(range.fraction(column[static_cast<std::size_t>(y)])));
    }
    return image;
}

void drawColourBar(QPainter& painter, const QRectF& bar, const LevelRange& range, double tickStep, const QString& unit)
{
    painter.save();
    // One image row per entry of the map: the bar shows exactly the colours the cells can take.
    QImage strip(1, kViridisEntries, QImage::Format_RGB32);
    for (int i = 0; i < kViridisEntries; ++i)
        strip.setPixel(0, kViridisEntries - 1 - i, viridisEntry(i));
    painter.drawImage(bar, strip);
    painter.setPen(QPen(painter.pen().color(), 1.0));
    painter.drawRect(bar);

    const QFontMetricsF metrics(painter.font());
    for (double level = std::ceil(range.bottom / tickStep) * tickStep; level <= range.top + 1e-9; level += tickStep) {
        const double y = bar.bottom() - range.fraction(level) * bar.height();
        painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + 4.0, y));
        painter.drawText(QPointF(bar.right() + 6.0, y + metrics.ascent() / 2.0 - 1.0), QString::number(level, 'f', 0));
    }
    painter.drawText(QPointF(bar.left(), bar.top() - metrics.descent() - 4.0), unit);
    painter.restore();
}

}  // namespace tessary::chart
