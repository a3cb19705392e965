// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lazy_icon_style.h"

#include "deferred_icon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace tessary {

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if ((standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton)
        || qApp->devicePixelRatio() != 1.0)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The icon depends on the layout direction only, which is kept for when it is read.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    return deferredIcon([style = QPointer<QStyle>(baseStyle()), standardIcon, direction] {
        QStyleOption directed;
        directed.direction = direction;
        // A style gone with the application draws nothing any more.
        return style ? style->standardIcon(standardIcon, &directed) : QIcon();
    });
}

void installLazyIconStyle()
{
    QApplication::setStyle(new LazyIconStyle(QApplication::style()));
}

}  // namespace tessary
