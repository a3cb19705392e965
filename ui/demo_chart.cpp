// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_chart.h"

namespace tessary {
namespace {

// Two accessors hand out constant tables, each built by its first call and kept until the program
// ends, so callers may hold the references. The colours and font helpers here serve the first
// table. Colours may be plain globals because QColor does not need the application object.
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

QFont timesNewRoman(int pointSize)
{
    return QFont(QStringLiteral("Times New Roman"), pointSize);
}

QFont footFont()
{
    QFont font(QStringLiteral("Arial"), 9);
    font.setItalic(true);
    return font;
}

}  // namespace

// Built on first use: fonts want the application to exist.
const chart::ChartLook& demoChartLook()
{
    using chart::ValueAxis;
    // Current and force share the right axis and sound pressure has the left one to itself.
    static const chart::ChartLook look{
        .title = QStringLiteral("Sound pressure, current and force for a 6/4 Switched Reluctance Motor"),
        .titleFont = timesNewRoman(16),
        .titleColour = kMaroon,
        .legendFont = timesNewRoman(12),
        .axisTitleFont = timesNewRoman(14),
        .bottomAxisTitle = QStringLiteral("time [ms]"),
        .footText = QStringLiteral("Simulated data: Tessary demo data generator"),
        .footFont = footFont(),
        .footColour = kRed,
        .accessibleName = QStringLiteral("Sound pressure, current and force chart"),
        .traces = {{
            {QStringLiteral("Sound_pressure"), QStringLiteral("Sound pressure [Pa]"), kRed, ValueAxis::Left},
            {QStringLiteral("Current"), QStringLiteral("Current [A]"), kGreen, ValueAxis::Right},
            {QStringLiteral("Force"), QStringLiteral("Normal Force [N]"), kBlue, ValueAxis::Right},
        }},
    };
    return look;
}

const TraceAxisTitles& demoTraceAxisTitles()
{
    // The right axis title names 50 times the phase current, while the legend says "Current [A]":
    // a current of 2 A reads as 100 on an axis so titled.
    static const TraceAxisTitles titles{
        QStringLiteral("Sound pressure [Pa]"),
        QStringLiteral("50\u00B7phase current [A], Normal force [N]"),
    };
    return titles;
}

}  // namespace tessary
