// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart title for the length of a save: a picture leaves the window, and with it the window's
// header that says which demo or drive it shows, so the picture carries that in its title.
#pragma once

#include <QGraphicsLayout>
#include <QString>
#include <QtCharts/QChart>

namespace tessary::chart {

// While it lives, the chart's title is `title` (HTML: "<br>" breaks a line), laid out at once so
// that a picture taken now shows it; then the title before comes back.
class ScopedChartTitle {
public:
    ScopedChartTitle(QChart& chart, const QString& title) : chart_(chart), before_(chart.title())
    {
        chart_.setTitle(title);
        chart_.layout()->activate();
    }
    ~ScopedChartTitle()
    {
        chart_.setTitle(before_);
        chart_.layout()->activate();
    }
    ScopedChartTitle(const ScopedChartTitle&) = delete;
    ScopedChartTitle& operator=(const ScopedChartTitle&) = delete;

private:
    QChart& chart_;
    const QString before_;
};

}  // namespace tessary::chart
