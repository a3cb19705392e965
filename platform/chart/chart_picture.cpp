// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture.h"

#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

#include <stdexcept>

namespace tessary::chart {

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw std::runtime_error(QStringLiteral("Cannot write the picture %1").arg(path).toStdString());
}

}  // namespace

void saveChartPicture(QWidget& view, const QString& path)
{
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(view.size());
        svg.setViewBox(QRect(QPoint(0, 0), view.size()));
        svg.setTitle(view.accessibleName());
        QPainter painter;
        // begin() opens the file: a folder that cannot be written fails here.
        if (!painter.begin(&svg))
            cannotWrite(path);
        view.render(&painter);
        if (!painter.end())
            cannotWrite(path);
        return;
    }
    // An unknown or missing extension is saved as PNG rather than refused.
    if (!view.grab().save(path, "PNG"))
        cannotWrite(path);
}

void askAndSaveChartPicture(QWidget& view, QWidget* dialogParent, const QString& suggestedName)
{
    const QString path = QFileDialog::getSaveFileName(dialogParent, QObject::tr("Save picture"), suggestedName,
                                                      QObject::tr("PNG picture (*.png);;SVG drawing (*.svg)"));
    if (!path.isEmpty())
        saveChartPicture(view, path);
}

}  // namespace tessary::chart
