// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown.h"

#include "data/report_cp1252.h"
#include "data/report_level.h"
#include "demo/report_list_model.h"

#include <string>

namespace tessary {

namespace {

QString decoded(std::string_view windows1252)
{
    return QString::fromStdU16String(decodeWindows1252(windows1252));
}

// The first line as the list draws it: a title, not a copy of a first line of megabytes.
QString titleOf(std::string_view windows1252)
{
    if (windows1252.size() <= ReportListModel::kShownCharacters)
        return decoded(windows1252);
    return decoded(windows1252.substr(0, ReportListModel::kShownCharacters)) + QChar(0x2026);
}

// Takes what the windows read from a report, one line at a time, in the report's order.
class ShownReader {
public:
    explicit ShownReader(std::shared_ptr<const TMatrix> dataSet) { shown_.dataSet = std::move(dataSet); }

    // The line as the report file holds it, in Windows-1252; the level's five characters are
    // counted there, as the level read-out counts them.
    void read(std::string_view windows1252)
    {
        if (shown_.reportLineCount++ == 0)
            shown_.reportTitle = titleOf(windows1252);
        if (const auto level = levelValue(windows1252))
            shown_.level = decoded(*level).trimmed();
        sim::readMarkerLine(shown_.markers, windows1252);
        constexpr std::string_view kListenFor = "Listen for:";
        if (windows1252.starts_with(kListenFor))
            shown_.listenFor = decoded(windows1252.substr(kListenFor.size())).trimmed();
    }

    Shown take() { return std::move(shown_); }

private:
    Shown shown_;
};

}  // namespace

Shown shownOf(std::shared_ptr<const TMatrix> dataSet, const ReportListModel& report)
{
    ShownReader reader(std::move(dataSet));
    for (int row = 0, rows = report.rowCount(); row < rows; ++row)
        reader.read(report.lineBytes(row));
    return reader.take();
}

Shown shownOf(std::shared_ptr<const TMatrix> dataSet, const QStringList& reportLines)
{
    ShownReader reader(std::move(dataSet));
    for (const QString& line : reportLines)
        reader.read(line.toLatin1().toStdString());
    return reader.take();
}

}  // namespace tessary
