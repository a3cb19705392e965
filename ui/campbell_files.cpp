// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_files.h"

#include "data/safe_write.h"
#include "platform/chart/chart_picture.h"
#include "sim/run_up_files.h"
#include "sim/wave_file.h"
#include "ui/campbell_diagram.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>

#include <cmath>

namespace tessary {

void saveCampbellPicture(const CampbellDiagram& diagram, const QString& path, QSize size)
{
    const chart::PictureTarget target = chart::pictureTarget(path);
    const QRectF area(QPointF(0.0, 0.0), QSizeF(size));
    const QByteArray bytes = chart::pictureBytes(size, target.format, QStringLiteral("Campbell diagram"),
                                                 [&](QPainter& painter) { diagram.paint(painter, area); });
    chart::writePictureFile(target.path, bytes);
}

void saveRunUpSound(const sim::RunUpResult& runUp, const QString& path)
{
    const std::string bytes =
        sim::waveFileBytes(sim::runUpSound(runUp).samples, static_cast<int>(std::lround(runUp.sampleRate)));
    writeFileSafely(QFile::encodeName(path).toStdString(), bytes);
}

}  // namespace tessary
