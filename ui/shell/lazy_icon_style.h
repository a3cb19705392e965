// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's style, with the standard icons read when they are first drawn.
#pragma once

#include <QProxyStyle>

namespace tessary {

// Draws as the style it wraps (the desktop's own) and hands out the same standard icons, but the
// image of a menu bar's or tool bar's overflow button is read the first time it is drawn or
// measured, not when it is asked for. Qt's style reads a standard icon's PNG as soon as a widget
// asks for it, and reading the first PNG loads every image-format plugin Qt has (SVG, GIF,
// JPEG, ...) to ask each whether it reads PNG: the main window's menu bar asks for that icon when
// it is made, although its overflow button shows only on a window too narrow for the menu.
class LazyIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes the application's style a LazyIconStyle around the style it has. Call once, after the
// application object exists and before any window is created.
void installLazyIconStyle();

}  // namespace tessary
