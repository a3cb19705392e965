// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a screenshot of the main window: where its client area starts, and what the places
// that a demo command fills show.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

namespace tessary::release {

// Fixed places in the main window's client area (below the menu bar).
inline constexpr QRect kButton1{8, 128, 185, 25};
inline constexpr QRect kChart{200, 128, 745, 473};
inline constexpr QRect kReportList{200, 616, 745, 57};
inline constexpr QRect kLevelPanel{8, 578, 185, 24};

// The top-left corner of the client area of the window with `frame`: the first row of the
// white window background under the menu bar, found in the margin left of the buttons.
std::optional<QPoint> clientOrigin(const QImage& screen, QRect frame);

struct DemoLook {
    int redTrace = 0;    // pixels of the sound pressure's colour in the chart
    int greenTrace = 0;  // the current's
    int blueTrace = 0;   // the force's
    int reportInk = 0;   // dark pixels in the report list
    int levelInk = 0;    // dark pixels in the level read-out
};

DemoLook lookAt(const QImage& screen, QPoint clientOrigin);

// The centre of the menu bar's item `index` (from 0, left to right): the menu bar is the band of
// the frame above the client area, and its items are the runs of dark text with wide gaps between.
std::optional<QPoint> menuItemCentre(const QImage& screen, QRect frame, QPoint clientOrigin, int index);

// The spectrum window's plot: the stator-mode markers are tall vertical runs of their blue, and
// the strongest A-weighted line is the highest pixel of the A trace's red below the markers' top
// (above it are the legend's swatches).
struct SpectrumLook {
    QList<int> modeMarkerColumns;  // screen x of each marker column
    std::optional<int> strongestLineColumn;
};

SpectrumLook lookAtSpectrum(const QImage& screen, QRect frame);

}  // namespace tessary::release
