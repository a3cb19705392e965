// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_axis_ticks.h"

#include <QtCharts/QValueAxis>

namespace tessary::chart {

// Qt lays the axis out again after each of these changes, creating a label and a grid line per
// tick it then sees: setting the wider of the old and new tick intervals first keeps that count
// at the larger of the old and new ones, where the other order can pass through hundreds.
void showSpan(QValueAxis* axis, const Span& asked, int targetTickCount)
{
    // Qt refuses a range with an end that is not finite, with a warning.
    const std::optional<Span> finite = finiteSpan(asked);
    if (!finite)
        return;
    const Span& span = *finite;
    const double interval = niceTickInterval(span, targetTickCount);
    if (interval <= 0.0) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setLabelFormat(QString::fromStdString(labelFormat(span, 0.0)));
        axis->setRange(span.min, span.max);
        return;
    }
    const bool wider = axis->tickType() != QValueAxis::TicksDynamic || interval >= axis->tickInterval();
    if (!wider)
        axis->setRange(span.min, span.max);
    // Qt reaches each tick by adding the interval to the one before, so the tick at zero can come
    // out a hair below it and print as "-0.0". An anchor a millionth of an interval above zero
    // keeps it on the positive side, far below a pixel. Only needed when zero lies inside: the
    // shift would push a tick sitting exactly on the range's end out of it.
    const bool zeroInside = span.min < 0.0 && span.max > 0.0;
    axis->setTickAnchor(zeroInside ? interval * 1e-6 : 0.0);
    axis->setTickInterval(interval);
    axis->setLabelFormat(QString::fromStdString(labelFormat(span, interval)));
    axis->setTickType(QValueAxis::TicksDynamic);
    if (wider)
        axis->setRange(span.min, span.max);
}

}  // namespace tessary::chart
