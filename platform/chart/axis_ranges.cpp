// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessary::chart {

Span fittedSpan(std::initializer_list<const QList<QPointF>*> series, Coordinate coordinate)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const QList<QPointF>* points : series) {
        for (const QPointF& point : *points) {
            const double value = coordinate == Coordinate::X ? point.x() : point.y();
            if (!std::isfinite(value))
                continue;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (low > high)
        return {};
    low = std::clamp(low, -kLargestAxisValue, kLargestAxisValue);
    high = std::clamp(high, -kLargestAxisValue, kLargestAxisValue);
    if (low == high) {
        const double pad = low == 0.0 ? 1.0 : std::abs(low) / 2;
        return {std::max(low - pad, -kLargestAxisValue), std::min(high + pad, kLargestAxisValue)};
    }
    return {low, high};
}

std::optional<Span> finiteSpan(const Span& span)
{
    if (std::isnan(span.min) || std::isnan(span.max))
        return std::nullopt;
    const Span within{std::clamp(span.min, -kLargestAxisValue, kLargestAxisValue),
                      std::clamp(span.max, -kLargestAxisValue, kLargestAxisValue)};
    if (!(within.max > within.min))
        return std::nullopt;
    return within;
}

AxisRanges interpolated(const AxisRanges& from, const AxisRanges& to, double t)
{
    // Weighted rather than stepped from a: a step between ends of opposite sign near the largest
    // doubles would overflow.
    const auto mix = [t](const Span& a, const Span& b) {
        return Span{(1.0 - t) * a.min + t * b.min, (1.0 - t) * a.max + t * b.max};
    };
    return {mix(from.bottom, to.bottom), mix(from.left, to.left), mix(from.right, to.right)};
}

bool isBelowResolution(const Span& span)
{
    // A few thousand distinct values across the span must stay representable, or ticks and
    // pixels collapse onto the same doubles.
    constexpr double kRelativeLimit = 1e-9;
    const double magnitude = std::max(std::abs(span.min), std::abs(span.max));
    const double width = span.width();
    return !(width > 0.0) || !std::isfinite(width) || width < magnitude * kRelativeLimit
           || width < std::numeric_limits<double>::min();
}

double niceTickInterval(const Span& span, int targetCount)
{
    if (targetCount < 1 || isBelowResolution(span))
        return 0.0;
    const double raw = span.width() / targetCount;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / magnitude;
    const double step = mantissa < 1.5 ? 1.0 : mantissa < 3.0 ? 2.0 : mantissa < 7.0 ? 5.0 : 10.0;
    return step * magnitude;
}

int labelDecimals(double tickInterval)
{
    if (!(tickInterval > 0.0) || !std::isfinite(tickInterval))
        return 0;
    // The small bias keeps exact powers of ten such as 0.1 (stored a hair above or below) on
    // the right side of the floor.
    const int leadingDigit = static_cast<int>(std::floor(std::log10(tickInterval) + 1e-9));
    return std::clamp(-leadingDigit, 0, 15);
}

std::string labelFormat(const Span& span, double tickInterval)
{
    constexpr double kLongestFixed = 1e6;
    constexpr double kFinestFixed = 1e-4;
    const double magnitude = std::max(std::abs(span.min), std::abs(span.max));
    if (!(tickInterval > 0.0) || !std::isfinite(tickInterval))
        return "%.6g";
    if (magnitude < kLongestFixed && tickInterval >= kFinestFixed)
        return "%." + std::to_string(labelDecimals(tickInterval)) + "f";
    // Digits from the largest label's leading one down to the tick interval's.
    const int digits = static_cast<int>(std::floor(std::log10(magnitude) + 1e-9))
                       - static_cast<int>(std::floor(std::log10(tickInterval) + 1e-9));
    return "%." + std::to_string(std::clamp(digits, 0, 15)) + "e";
}

}  // namespace tessary::chart
