// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_look.h"

namespace tessary::release {

namespace {

bool isWhite(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

// Text is black on white; anti-aliased edges are lighter, so only the cores count.
bool isInk(QRgb pixel)
{
    return qMax(qMax(qRed(pixel), qGreen(pixel)), qBlue(pixel)) < 96;
}

// The series colours (255,0,0), (0,128,0) and (0,0,255), allowing for anti-aliasing. The
// chart's maroon title (128,0,0) is too dark to count as red.
bool isTraceRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}
bool isTraceGreen(QRgb p)
{
    return qGreen(p) > 90 && qGreen(p) < 170 && qRed(p) < 60 && qBlue(p) < 60;
}
bool isTraceBlue(QRgb p)
{
    return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80;
}

template <class Test>
int count(const QImage& screen, QRect area, Test test)
{
    area &= screen.rect();
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            found += test(line[x]) ? 1 : 0;
    }
    return found;
}

}  // namespace

std::optional<QPoint> clientOrigin(const QImage& screen, QRect frame)
{
    // Left of Button1 (x = 8) and of the motor picture (x = 24) the background shows all the way
    // down; the menu bar above it is not white.
    const int x = frame.left() + 3;
    constexpr int kSettledRows = 8;
    if (x < 0 || x >= screen.width())
        return std::nullopt;
    for (int y = qMax(frame.top(), 0); y + kSettledRows < qMin(frame.bottom(), screen.height()); ++y) {
        bool background = true;
        for (int row = y; row < y + kSettledRows && background; ++row)
            background = isWhite(screen.pixel(x, row));
        if (background)
            return y == frame.top() ? std::nullopt : std::optional<QPoint>(QPoint(frame.left(), y));
    }
    return std::nullopt;
}

DemoLook lookAt(const QImage& screen, QPoint origin)
{
    const QRect chart = kChart.translated(origin);
    // The list's scroll bar has dark arrows of its own.
    const QRect reportText = kReportList.translated(origin).adjusted(2, 2, -24, -2);
    const QRect level = kLevelPanel.translated(origin).adjusted(2, 2, -2, -2);
    return DemoLook{
        .redTrace = count(screen, chart, isTraceRed),
        .greenTrace = count(screen, chart, isTraceGreen),
        .blueTrace = count(screen, chart, isTraceBlue),
        .reportInk = count(screen, reportText, isInk),
        .levelInk = count(screen, level, isInk),
    };
}

std::optional<QPoint> menuItemCentre(const QImage& screen, QRect frame, QPoint clientOrigin, int index)
{
    const QRect bar = QRect(frame.topLeft(), QPoint(frame.right(), clientOrigin.y() - 1)).intersected(screen.rect());
    if (bar.isEmpty())
        return std::nullopt;
    // A gap this wide is the padding between two items; the spaces inside a caption are narrower.
    constexpr int kItemGap = 9;
    int item = -1;
    int first = -1;
    int last = -1;
    for (int x = bar.left(); x <= bar.right() + kItemGap; ++x) {
        bool ink = false;
        for (int y = bar.top(); x <= bar.right() && y <= bar.bottom() && !ink; ++y)
            ink = qGray(screen.pixel(x, y)) < 100;
        if (ink) {
            if (last < 0 || x - last > kItemGap) {
                if (item == index)
                    break;
                ++item;
                first = x;
            }
            last = x;
        }
    }
    if (item != index || first < 0)
        return std::nullopt;
    return QPoint((first + last) / 2, bar.center().y());
}

SpectrumLook lookAtSpectrum(const QImage& screen, QRect frame)
{
    const QRect area = frame.intersected(screen.rect());
    const auto isMarkerBlue = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 60 && qGreen(c) < 60; };
    const auto isTraceRed = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 60 && qBlue(c) < 60; };
    SpectrumLook look;
    int plotTop = area.bottom();
    for (int x = area.left(); x <= area.right(); ++x) {
        int count = 0;
        int top = area.bottom();
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isMarkerBlue(screen.pixel(x, y))) {
                ++count;
                top = std::min(top, y);
            }
        if (count > 100) {
            look.modeMarkerColumns << x;
            plotTop = std::min(plotTop, top);
        }
    }
    if (look.modeMarkerColumns.isEmpty())
        return look;
    for (int y = plotTop; y <= area.bottom() && !look.strongestLineColumn; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isTraceRed(screen.pixel(x, y))) {
                look.strongestLineColumn = x;
                break;
            }
    return look;
}

}  // namespace tessary::release
