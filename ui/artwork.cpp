#include "artwork.h"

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

QPixmap renderArtwork(const QString& resourcePath, QSize size)
{
    ensureArtworkLoaded();
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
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
