// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_axis_ticks.h"

#include <QtCharts/QValueAxis>

#include <cmath>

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

namespace {

// Spans (in decades) from which a logarithmic axis labels only the powers of ten, and from which
// the 1, 2 and 5 of each decade; below the second it labels linearly.
constexpr double kDecadeLabelsFrom = 2.5;
constexpr double kOneTwoFiveFrom = 0.9;
constexpr int kLinearTickTarget = 5;

bool isOneTwoFive(int mantissa)
{
    return mantissa == 1 || mantissa == 2 || mantissa == 5;
}

}  // namespace

std::vector<LogTick> logAxisTicks(double from, double to)
{
    std::vector<LogTick> ticks;
    if (!(from > 0.0) || !(to > from) || !std::isfinite(to))
        return ticks;
    // A hair of slack, so that a tick on either end of the span is not lost to rounding.
    const double low = from * (1.0 - 1e-9), high = to * (1.0 + 1e-9);
    const double decades = std::log10(to / from);
    if (decades >= kOneTwoFiveFrom) {
        for (int exponent = int(std::floor(std::log10(from))); exponent <= int(std::ceil(std::log10(to))); ++exponent)
            for (int mantissa = 1; mantissa <= 9; ++mantissa) {
                const double value = mantissa * std::pow(10.0, exponent);
                if (value >= low && value <= high)
                    ticks.push_back({value, mantissa == 1 || (decades < kDecadeLabelsFrom && isOneTwoFive(mantissa))});
            }
        return ticks;
    }
    const double interval = niceTickInterval({from, to}, kLinearTickTarget);
    if (interval <= 0.0)
        return ticks;
    for (double k = std::ceil(low / interval); k * interval <= high; ++k)
        ticks.push_back({k * interval, true});
    return ticks;
}

}  // namespace tessary::chart
