// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report step of a demo command: the report file's lines into the report list, its level
// into the level read-out.
#pragma once

#include <QStringList>

#include <string>

class QLabel;
class QListWidget;

namespace tessary {

class ByteSource;

// Opens the report file, lists its lines and shows the level of its last level line, then closes
// it. A file that cannot be opened raises tessary::InOutError before anything has changed; a read
// that fails later raises it with the lines read so far listed. The file is closed on every path.
// Returns the lines as listed.
QStringList reportStep(const std::string& fileName, QListWidget& reportList, QLabel& levelReadOut);

// The part of the step after the opening: empties the list, then lists the report's lines one by
// one, each painted before the next is read, and updates the read-out at every level line. The
// read-out keeps its text when the report has no level line. Returns the lines as listed.
QStringList showReport(ByteSource& report, QListWidget& reportList, QLabel& levelReadOut);

// Empties the report list; the level read-out keeps its text.
void clearReportList(QListWidget& reportList);

}  // namespace tessary
