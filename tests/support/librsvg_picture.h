// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A saved SVG drawing as most viewers on the desktop show it, rendered by librsvg, and the coloured
// ink it has where the PNG picture of the same chart has none: curves, bars or markers drawn past
// the plot area show up there, while the two renderers' differences in texts (black and grey) do
// not count.
#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace tessary::testing {

// The drawing rendered by rsvg-convert (Debian: librsvg2-bin) at `size` on white, through the PNG
// file `rendered`; a null image when it could not be rendered at that size.
inline QImage renderedByLibrsvg(const QString& svg, QSize size, const QString& rendered)
{
    const int exitCode =
        QProcess::execute(QStringLiteral("rsvg-convert"),
                          {QStringLiteral("--background-color=white"), QStringLiteral("--width=%1").arg(size.width()),
                           QStringLiteral("--height=%1").arg(size.height()), QStringLiteral("-o"), rendered, svg});
    if (exitCode != 0)
        return {};
    const QImage image(rendered);
    return image.size() == size ? image.convertToFormat(QImage::Format_RGB32) : QImage();
}

// Ink of a curve, bar or marker: far from grey.
inline bool isStrongColour(QColor colour)
{
    const int highest = std::max({colour.red(), colour.green(), colour.blue()});
    const int lowest = std::min({colour.red(), colour.green(), colour.blue()});
    return highest - lowest >= 100;
}

// Pixels of a strong colour in `picture` where `reference` has none within `grace` pixels, so that
// the renderers' antialiasing along an edge does not count.
inline int strongPixelsOnlyIn(const QImage& picture, const QImage& reference, int grace)
{
    const auto strongNear = [&](int x, int y) {
        for (int v = std::max(0, y - grace); v <= std::min(reference.height() - 1, y + grace); ++v)
            for (int u = std::max(0, x - grace); u <= std::min(reference.width() - 1, x + grace); ++u)
                if (isStrongColour(reference.pixelColor(u, v)))
                    return true;
        return false;
    };
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += isStrongColour(picture.pixelColor(x, y)) && !strongNear(x, y);
    return count;
}

// Pixels of a strong colour in the picture.
inline int strongPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += isStrongColour(picture.pixelColor(x, y));
    return count;
}

}  // namespace tessary::testing
