// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a command put on screen, for the windows that follow the main window: the data set the
// traces were drawn from, the report's title, and what the spectrum reads from that report, taken
// from its lines once. The lines themselves stay in the report list: a copy of a huge report for
// every click would cost more than the list holding it.
#pragma once

#include "sim/spectrum_markers.h"

#include <QString>
#include <QStringList>

#include <memory>

class TMatrix;

namespace tessary {

class ReportListModel;

struct Shown {
    // Null when the command drew no traces. Shared, so that a window or a worker that still
    // reads it keeps it alive after the next command.
    std::shared_ptr<const TMatrix> dataSet;
    // The report's first line, which names the demo or drive, cut as the list draws it; empty
    // without a report.
    QString reportTitle;
    // How many lines the report list holds; 0 without a report.
    qsizetype reportLineCount = 0;
    sim::SpectrumMarkers markers;
    // The level of the report's last level line as listed, blanks trimmed; empty without one.
    QString level;
    // What the report's "Listen for: ..." line says a listener hears; empty without one.
    QString listenFor;
    // Whether the data set's pressure is known in Pa (a demo, an explorer result, a sound whose
    // file states its calibration); otherwise the figures computed from it are relative.
    bool calibrated = true;

    QString title() const { return reportTitle; }
    bool hasReport() const { return reportLineCount > 0; }
};

// Reads the title, the markers and the level from the report list, line by line as it holds them.
Shown shownOf(std::shared_ptr<const TMatrix> dataSet, const ReportListModel& report);
// The same from lines given as text, for a report of a few ASCII lines made by the program.
Shown shownOf(std::shared_ptr<const TMatrix> dataSet, const QStringList& reportLines);

}  // namespace tessary
