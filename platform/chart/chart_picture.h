// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving what a chart shows as a picture file, for slides and reports. Every picture is drawn
// into memory first and then written whole or not at all (data/safe_write.h), so a failed save
// keeps the old file and says why.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace tessary::chart {

enum class PictureFormat { Png, Svg };

// The two types the save dialogs offer.
QString pictureFilters();

// Where a picture goes and in which format, from the name the user typed and the type chosen in
// the dialog. A name ending in ".png" or ".svg" (any case) gets that format, whatever the type; a
// name without an extension gets the chosen type's; a name with any other extension is refused
// (tessary::Error), since PNG data under ".jpg" would mislead whoever opens it. Without a chosen
// type (a name the program gives) anything but ".svg" is PNG.
struct PictureTarget {
    QString path;
    PictureFormat format = PictureFormat::Png;
};
PictureTarget pictureTarget(const QString& chosen, const QString& selectedFilter = {});

// A picture of the given size drawn by paint, encoded in the format; the title names an SVG
// drawing for its readers. An SVG drawing keeps to the painter's clip as a PNG does, and lays out
// its text for dotsPerInch.
QByteArray pictureBytes(QSize size, PictureFormat format, const QString& title,
                        const std::function<void(QPainter&)>& paint, int dotsPerInch = 96);

// Writes the bytes to path whole or not at all; raises tessary::WriteError naming the file and
// the reason.
void writePictureFile(const QString& path, const QByteArray& bytes);

// The chart as the user sees it, at the view's size, in the format pictureTarget(path) gives.
// Raises tessary::WriteError when it cannot be written.
void saveChartPicture(QWidget& view, const QString& path);

// Asks for a file (PNG or SVG) and saves the chart there; nothing when the user cancels.
// Failures as pictureTarget and saveChartPicture.
void askAndSaveChartPicture(QWidget& view, QWidget* dialogParent, const QString& suggestedName);

}  // namespace tessary::chart
