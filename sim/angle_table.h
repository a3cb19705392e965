// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Values on a regular grid of (rotor angle, y), periodic in the angle, read by bilinear
// interpolation. y runs from 0 to yMax; the caller keeps its arguments within that range.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace tessary::sim {

class AngleTable {
public:
    AngleTable() = default;
    // anglePoints include both ends of the period (the last row repeats the first).
    AngleTable(double period, int anglePoints, double yMax, int yPoints)
        : period_(period), angleStep_(period / (anglePoints - 1)), yStep_(yMax / (yPoints - 1)), yMax_(yMax),
          anglePoints_(anglePoints), yPoints_(yPoints),
          values_(static_cast<std::size_t>(anglePoints) * static_cast<std::size_t>(yPoints))
    {
    }

    int anglePoints() const { return anglePoints_; }
    int yPoints() const { return yPoints_; }
    double angleAt(int index) const { return index * angleStep_; }
    double yAt(int index) const { return index * yStep_; }
    double yMax() const { return yMax_; }

    double& at(int angleIndex, int yIndex) { return values_[offset(angleIndex, yIndex)]; }
    double at(int angleIndex, int yIndex) const { return values_[offset(angleIndex, yIndex)]; }

    // Where an angle falls: the grid row below it and the fraction of the step beyond that row.
    struct AnglePosition {
        int row;
        double fraction;
    };
    AnglePosition locate(double angle) const
    {
        double u = (angle - period_ * std::floor(angle / period_)) / angleStep_;
        int row = static_cast<int>(u);
        if (row >= anglePoints_ - 1)  // rounding can land exactly on the period's end
            row = anglePoints_ - 2;
        return {row, u - row};
    }

    double interpolate(const AnglePosition& at, double y) const
    {
        const double v = y / yStep_;
        int column = static_cast<int>(v);
        if (column >= yPoints_ - 1)
            column = yPoints_ - 2;
        const double s = v - column;
        const double* lower = &values_[offset(at.row, column)];
        const double* upper = lower + yPoints_;
        const double a = lower[0] + s * (lower[1] - lower[0]);
        const double b = upper[0] + s * (upper[1] - upper[0]);
        return a + at.fraction * (b - a);
    }

    double interpolate(double angle, double y) const { return interpolate(locate(angle), y); }

private:
    std::size_t offset(int angleIndex, int yIndex) const
    {
        return static_cast<std::size_t>(angleIndex) * static_cast<std::size_t>(yPoints_)
               + static_cast<std::size_t>(yIndex);
    }

    double period_ = 1.0;
    double angleStep_ = 1.0;
    double yStep_ = 1.0;
    double yMax_ = 0.0;
    int anglePoints_ = 0;
    int yPoints_ = 0;
    std::vector<double> values_;
};

}  // namespace tessary::sim
