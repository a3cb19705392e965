// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving what a chart view shows as a picture file, for slides and reports.
#pragma once

#include <QString>

class QWidget;

namespace tessary::chart {

// The chart as the user sees it, at the view's size: SVG when the path ends in ".svg" (any
// case), PNG otherwise. Throws std::runtime_error naming the file when it cannot be written.
void saveChartPicture(QWidget& view, const QString& path);

// Asks for a file (PNG or SVG) and saves the chart there; nothing when the user cancels.
// Failures as saveChartPicture.
void askAndSaveChartPicture(QWidget& view, QWidget* dialogParent, const QString& suggestedName);

}  // namespace tessary::chart
