// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic behind the chart's axes: fitting a range to points, moving between ranges for
// the zoom animation, and choosing tick spacings that read well.
#pragma once

#include <QList>
#include <QPointF>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

namespace tessary::chart {

// The interval one axis shows.
struct Span {
    double min = 0.0;
    double max = 1.0;

    double width() const { return max - min; }
    // The value at a fraction of the way from min (0) to max (1); finite for any finite ends,
    // even where the width itself would overflow.
    double at(double fraction) const { return (1.0 - fraction) * min + fraction * max; }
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

// The largest magnitude an axis end takes: half the largest double, so that the width of any
// span stays finite. Values beyond it (a data file may hold 1e308) lie past the axis's end.
inline constexpr double kLargestAxisValue = std::numeric_limits<double>::max() / 2;

// The smallest span holding the chosen coordinate of every point of the given series. Points with
// a non-finite coordinate are passed over, so one bad value cannot poison the axis. No points
// gives the default span 0..1; points that all share one value get a span of +-1 around it (+-half
// the value's magnitude when it is not 0), because an axis of zero width cannot map anything.
// Both ends stay within +-kLargestAxisValue.
Span fittedSpan(std::initializer_list<const QList<QPointF>*> series, Coordinate coordinate);

// The span with each end brought within +-kLargestAxisValue; a span with an end that is not a
// number, or no width left, gives nothing.
std::optional<Span> finiteSpan(const Span& span);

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

// The printf format of an axis's labels: fixed decimals as labelDecimals gives them while the
// numbers are of a readable length, scientific notation with the digits that tell the ticks apart
// once they reach a million or the ticks lie closer than 1e-4 ("%.2e": 1.25e+300). Without a tick
// interval (0), six significant digits.
std::string labelFormat(const Span& span, double tickInterval);

}  // namespace tessary::chart
