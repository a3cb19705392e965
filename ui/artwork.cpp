// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

static void registerArtwork()
{
    Q_INIT_RESOURCE(tessary);
}

namespace tessary {

void ensureArtworkLoaded()
{
    static const bool loaded = (registerArtwork(), true);
    (void)loaded;
}

const QIcon& programIcon()
{
    ensureArtworkLoaded();
    static const QIcon icon(QStringLiteral(":/art/gear.svg"));
    return icon;
}

QPixmap renderArtwork(const QString& resourcePath, QSize size)
{
    ensureArtworkLoaded();
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (ratio == 1.0) {
        // ":/art/motor.svg" at 113 x 113 -> ":/prerendered/motor-113x113.png", when the build made it.
        const QString name = QFileInfo(resourcePath).completeBaseName();
        const QPixmap prerendered(QStringLiteral(":/prerendered/%1-%2x%3.png")
                                      .arg(name)
                                      .arg(size.width())
                                      .arg(size.height()));
        if (!prerendered.isNull())
            return prerendered;
    }
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace tessary
