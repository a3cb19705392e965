// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a command put on screen, for the windows that follow the main window: the data set the
// traces were drawn from, the report as listed, and what the spectrum reads from that report,
// taken from its lines once.
#pragma once

#include "sim/spectrum_markers.h"

#include <QString>
#include <QStringList>

#include <memory>

class TMatrix;

namespace tessary {

struct Shown {
    // Null when the command drew no traces. Shared, so that a window or a worker that still
    // reads it keeps it alive after the next command.
    std::shared_ptr<const TMatrix> dataSet;
    QStringList reportLines;
    sim::SpectrumMarkers markers;
    // The level of the report's last level line as listed, blanks trimmed; empty without one.
    QString level;

    // The report's first line, which names the demo or drive; empty without a report.
    QString title() const { return reportLines.isEmpty() ? QString() : reportLines.front(); }
};

// Reads the markers and the level from the report's lines.
Shown shownOf(std::shared_ptr<const TMatrix> dataSet, QStringList reportLines);

}  // namespace tessary
