// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture.h"

#include "clipping_device.h"

#include "data/errors.h"
#include "data/safe_write.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace tessary::chart {

namespace {

QString extensionOf(PictureFormat format)
{
    return format == PictureFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// pictureTarget searches the chosen filter for the text "*.svg", so that pattern has to survive in
// the second entry, in translations too.
QString pictureFilters()
{
    return QObject::tr("PNG picture (*.png);;SVG drawing (*.svg)");
}

// A known extension wins over the filter: "plot.SVG" is kept as typed and gives SVG even under the
// PNG filter. With a filter, "plot" becomes "plot.svg" or "plot.png", while "plot.txt" throws.
// Without a filter, any other name is kept and gets PNG content.
PictureTarget pictureTarget(const QString& chosen, const QString& selectedFilter)
{
    const QString extension = QFileInfo(chosen).suffix();
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg})
        if (extension.compare(extensionOf(format), Qt::CaseInsensitive) == 0)
            return {chosen, format};
    if (selectedFilter.isEmpty())
        return {chosen, PictureFormat::Png};
    const PictureFormat chosenFormat =
        selectedFilter.contains(QStringLiteral("*.svg")) ? PictureFormat::Svg : PictureFormat::Png;
    if (extension.isEmpty())
        return {chosen + QLatin1Char('.') + extensionOf(chosenFormat), chosenFormat};
    throw Error(QObject::tr("Not saved: \"%1\" names neither a PNG picture (.png) nor an SVG drawing (.svg)")
                    .arg(QFileInfo(chosen).fileName())
                    .toStdString());
}

QByteArray pictureBytes(QSize size, PictureFormat format, const QString& title,
                        const std::function<void(QPainter&)>& paint, int dotsPerInch)
{
    if (format == PictureFormat::Png) {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so whatever `paint` leaves untouched would
        // otherwise be garbage.
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        return pngBytes(image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // With the view box equal to the size, one painter unit is one unit of the drawing.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setResolution(dotsPerInch);
    // Two painters are stacked: `paint` draws on `painter`, whose device `clipped` is built over
    // `drawing`, which writes to the SVG. They end in reverse order, the inner one first; the
    // generator completes its document only when `drawing` ends, so `bytes` must not be returned
    // earlier.
    QPainter drawing(&svg);
    ClippingDevice clipped(drawing, size, dotsPerInch);
    QPainter painter(&clipped);
    paint(painter);
    painter.end();
    drawing.end();
    return bytes;
}

void writePictureFile(const QString& path, const QByteArray& bytes)
{
    writeFileSafely(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()));
}

void saveChartPicture(QWidget& view, const QString& path)
{
    const PictureTarget target = pictureTarget(path);
    // The PNG is grabbed rather than painted, so that it has the screen's pixel density.
    const QByteArray bytes = target.format == PictureFormat::Png
                                 ? pngBytes(view.grab().toImage())
                                 : pictureBytes(
                                     view.size(), PictureFormat::Svg, view.accessibleName(),
                                     [&](QPainter& painter) { view.render(&painter); }, view.logicalDpiX());
    writePictureFile(target.path, bytes);
}

void askAndSaveChartPicture(QWidget& view, QWidget* dialogParent, const QString& suggestedName)
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(dialogParent, QObject::tr("Save picture"), suggestedName,
                                                      pictureFilters(), &filter);
    if (!path.isEmpty())
        saveChartPicture(view, pictureTarget(path, filter).path);
}

}  // namespace tessary::chart
