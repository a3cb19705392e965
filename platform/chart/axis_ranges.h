// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic behind the chart's axes: fitting a range to points, moving between ranges for
// the zoom animation, and choosing tick spacings that read well.
#pragma once

#include <QList>
#include <QPointF>

#include <initializer_list>

namespace tessary::chart {

// The interval one axis shows.
struct Span {
    double min = 0.0;
    double max = 1.0;

    double width() const { return max - min; }
    // The value at a fraction of the way from min (0) to max (1).
    double at(double fraction) const { return min + fraction * width(); }
    bool operator==(const Span&) const = default;
};

// The three axes of the chart together.
struct AxisRanges {
    Span bottom;
    Span left;
    Span right;
    bool operator==(const AxisRanges&) const = default;
};

enum class Coordinate { X, Y };

// The smallest span holding the chosen coordinate of every point of the given series. Points with
// a non-finite coordinate are passed over, so one bad value cannot poison the axis. No points
// gives the default span 0..1; points that all share one value get a span of +-1 around it (+-half
// the value's magnitude when it is not 0), because an axis of zero width cannot map anything.
Span fittedSpan(std::initializer_list<const QList<QPointF>*> series, Coordinate coordinate);

// Linear interpolation from one set of ranges to another; t = 0 gives `from`, t = 1 gives `to`.
AxisRanges interpolated(const AxisRanges& from, const AxisRanges& to, double t);

// True when a span is too narrow for its values to be told apart on screen: below that point
// further zooming shows nothing new, and tick placement runs out of floating-point resolution.
bool isBelowResolution(const Span& span);

// A tick spacing of 1, 2 or 5 times a power of ten that splits the span into roughly
// `targetCount` intervals; 0 when the span has no usable width.
double niceTickInterval(const Span& span, int targetCount);

// Decimals that a label needs to show the multiples of a tick interval apart (0.5 -> 1, 20 -> 0).
int labelDecimals(double tickInterval);

}  // namespace tessary::chart
