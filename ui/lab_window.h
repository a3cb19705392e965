// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the listening lab (spectrum, explorer, run-up) does alike, as a desktop
// program's windows do: it opens beside the main window where the screen has room for it rather
// than over it, comes back where and as large as the user last left it (kept between runs), and
// Esc closes it.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace tessary {

// Call once, from the window's constructor. The main window is the window's parent's window;
// `name` keys the window's place among the settings ("spectrum", "explorer", "run-up").
void behaveAsLabWindow(QWidget& window, const QString& name);

// Where a window whose frame is `frameSize` first opens beside the main window's frame
// `mainFrame`, on a screen whose free area is `available` (all frame coordinates): right of the
// main window if it fits there, else left of it, top edges level. Where neither side has room it
// stands against the screen's edge on the roomier side, over as little of the main window as it
// can. Never off the screen when it fits on it.
QRect placeBeside(const QRect& mainFrame, const QSize& frameSize, const QRect& available);

}  // namespace tessary
