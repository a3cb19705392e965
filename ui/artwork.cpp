// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include "ui/shell/deferred_icon.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>
#include <initializer_list>
#include <utility>

static void registerArtwork()
{
    Q_INIT_RESOURCE(tessary);
}

namespace tessary {
namespace {

// The sizes the X11 platform renders a scalable window icon at; a fixed set of these is the same
// icon, pixel for pixel.
constexpr std::initializer_list<int> kWindowIconSides = {16, 32, 64, 128};

const QString kGear = QStringLiteral(":/art/gear.svg");

bool onePixelPerPixel()
{
    return !qGuiApp || qGuiApp->devicePixelRatio() == 1.0;
}

// The build's rendering of the picture at `size` (":/art/motor.svg" at 113 x 113 ->
// ":/prerendered/motor-113x113.argb"), or a null pixmap where it made none. Bare premultiplied
// pixels, stored uncompressed: taking them costs one copy, where a PNG would cost decoding and
// Qt's look through its image-format plugins.
QPixmap prerendered(const QString& resourcePath, QSize size)
{
    const QString name = QFileInfo(resourcePath).completeBaseName();
    const QResource pixels(
        QStringLiteral(":/prerendered/%1-%2x%3.argb").arg(name).arg(size.width()).arg(size.height()));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
        || pixels.size() != qint64(size.width()) * size.height() * 4)
        return {};
    // A QImage over outside memory wants it aligned to its 32-bit pixels; the resource compiler
    // gives no such promise, so unaligned pixels are copied first.
    if (reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) != 0) {
        QImage copy(size, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(copy.bits(), pixels.data(), std::size_t(pixels.size()));
        return QPixmap::fromImage(std::move(copy));
    }
    return QPixmap::fromImage(QImage(pixels.data(), size.width(), size.height(), QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

void ensureArtworkLoaded()
{
    static const bool loaded = (registerArtwork(), true);
    (void)loaded;
}

// Read when a window first shows on a platform that draws window icons; never where none does.
const QIcon& programIcon()
{
    ensureArtworkLoaded();
    static const QIcon icon = onePixelPerPixel() ? deferredIcon([] {
        QIcon sized;
        for (int side : kWindowIconSides) {
            const QPixmap pixmap = prerendered(kGear, QSize(side, side));
            if (pixmap.isNull())
                return QIcon(kGear);
            sized.addPixmap(pixmap);
        }
        return sized;
    })
                                                 : QIcon(kGear);
    return icon;
}

QIcon glyphIcon(const QString& resourcePath, int side)
{
    ensureArtworkLoaded();
    if (onePixelPerPixel()) {
        const QPixmap pixmap = prerendered(resourcePath, QSize(side, side));
        if (!pixmap.isNull())
            return QIcon(pixmap);
    }
    return QIcon(resourcePath);
}

QPixmap renderArtwork(const QString& resourcePath, QSize size)
{
    ensureArtworkLoaded();
    if (onePixelPerPixel()) {
        const QPixmap built = prerendered(resourcePath, size);
        if (!built.isNull())
            return built;
    }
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
