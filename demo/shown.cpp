// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown.h"

#include "data/report_level.h"

#include <string>
#include <vector>

namespace tessary {

Shown shownOf(std::shared_ptr<const TMatrix> dataSet, QStringList reportLines)
{
    Shown shown{std::move(dataSet), std::move(reportLines), {}, {}};
    std::vector<std::string> lines;
    lines.reserve(std::size_t(shown.reportLines.size()));
    for (const QString& line : shown.reportLines) {
        lines.push_back(line.toStdString());
        if (const auto level = levelValue(lines.back()))
            shown.level = QString::fromStdString(std::string(*level)).trimmed();
    }
    shown.markers = sim::parseMarkers(lines);
    return shown;
}

}  // namespace tessary
