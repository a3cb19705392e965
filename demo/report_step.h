// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report step of a demo command: the report file's lines into the report list, its level
// into the level read-out.
#pragma once

#include <cstdint>
#include <string>

class QLabel;
class TReportList;

namespace tessary {

class ByteSource;

// The largest report file the step lists, as the sounds have theirs: a report is a page of text,
// and a file of hundreds of megabytes under its name is a mistake or a trap. A larger file is
// refused as one the program may not read.
inline constexpr std::uint64_t kMaxReportFileBytes = std::uint64_t{256} << 20;

// Opens the report file, lists its lines and shows the level of its last level line, then closes
// it. A file that cannot be opened, or one larger than kMaxReportFileBytes, raises
// tessary::InOutError before anything has changed; a read that fails later raises it with the
// lines read so far listed. The file is closed on every path.
void reportStep(const std::string& fileName, TReportList& reportList, QLabel& levelReadOut);

// The part of the step after the opening: empties the list, then lists the report's lines one by
// one, each painted before the next is read while it can show in the list, and updates the
// read-out at every level line. The read-out keeps its text when the report has no level line.
// expectedBytes, the file's size when known, lets the list take its room at once.
void showReport(ByteSource& report, TReportList& reportList, QLabel& levelReadOut, std::uint64_t expectedBytes = 0);

// Empties the report list; the level read-out keeps its text.
void clearReportList(TReportList& reportList);

}  // namespace tessary
