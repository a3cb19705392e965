// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_files.h"

#include "data/safe_write.h"
#include "platform/chart/chart_picture.h"
#include "ui/campbell_diagram.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>

namespace tessary {

// Paints the diagram into bytes in memory and only then calls the file writer, so drawing is
// finished before any writing starts; the run-up's sound is already bytes and goes to disk as it
// is.
void saveCampbellPicture(const CampbellDiagram& diagram, const QString& path, QSize size)
{
    const chart::PictureTarget target = chart::pictureTarget(path);
    const QRectF area(QPointF(0.0, 0.0), QSizeF(size));
    const QByteArray bytes = chart::pictureBytes(size, target.format, QStringLiteral("Campbell diagram"),
                                                 [&](QPainter& painter) { diagram.paint(painter, area); });
    // The write goes to target.path, not path, so name and format come from the same target.
    chart::writePictureFile(target.path, bytes);
}

void saveRunUpSound(std::string_view bytes, const QString& path)
{
    writeFileSafely(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace tessary
