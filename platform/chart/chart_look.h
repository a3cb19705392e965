// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a chart shows that is not data: its texts, fonts and colours. The chart itself knows
// none of them; the window that places it gives them.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

namespace tessary::chart {

enum class ValueAxis { Left, Right };

struct TraceLook {
    QString objectName;  // how code and tests find the series
    QString legendTitle;
    QColor colour;
    ValueAxis axis = ValueAxis::Left;
};

struct ChartLook {
    QString title;
    QFont titleFont;
    QColor titleColour;
    QFont legendFont;
    QFont axisTitleFont;
    QString bottomAxisTitle;  // the value axes are titled by whoever fills their series
    QString footText;
    QFont footFont;
    QColor footColour;
    QString accessibleName;
    // In legend and drawing order.
    std::array<TraceLook, 3> traces;
};

}  // namespace tessary::chart
