// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_files.h"

#include "ui/campbell_diagram.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <stdexcept>

namespace tessary {

namespace {

[[noreturn]] void raiseWriteFailure(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Could not write \"%1\": %2").arg(path, reason).toStdString());
}

void commit(QSaveFile& file, const QString& path)
{
    if (!file.commit())
        raiseWriteFailure(path, file.errorString());
}

}  // namespace

void saveCampbellPicture(const CampbellDiagram& diagram, const QString& path, QSize size)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseWriteFailure(path, file.errorString());
    const QRectF area(QPointF(0.0, 0.0), QSizeF(size));
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(area);
        svg.setTitle(QStringLiteral("Campbell diagram"));
        QPainter painter(&svg);
        diagram.paint(painter, area);
        painter.end();
    } else {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        diagram.paint(painter, area);
        painter.end();
        if (!image.save(&file, "PNG"))
            raiseWriteFailure(path, file.errorString());
    }
    commit(file, path);
}

void saveRunUpSound(std::string_view bytes, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseWriteFailure(path, file.errorString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        raiseWriteFailure(path, file.errorString());
    commit(file, path);
}

}  // namespace tessary
