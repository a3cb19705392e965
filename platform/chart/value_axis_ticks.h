// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a span on a linear value axis with ticks at round values.
#pragma once

#include "platform/chart/axis_ranges.h"

#include <vector>

class QValueAxis;

namespace tessary::chart {

// Shows `span` on the axis with ticks at round values (see niceTickInterval) and labels in
// labelFormat's form, so labels stay short as the user zooms and pans and whatever the values.
// Ends beyond +-kLargestAxisValue are brought within it; a span that is not a number is ignored.
void showSpan(QValueAxis* axis, const Span& span, int targetTickCount);

// A tick of a logarithmic axis; an unlabelled one only carries a light grid line.
struct LogTick {
    double value;
    bool labelled;
    bool operator==(const LogTick&) const = default;
};

// The ticks from `from` to `to` (both positive) of a logarithmic axis, in order, so that a few
// are labelled at any zoom: over several decades the powers of ten, with the 2, 3, ... 9 between
// them unlabelled; over one or two the 1, 2 and 5 of each decade; within less than a decade round
// values at a linear spacing, as a linear axis would label them.
std::vector<LogTick> logAxisTicks(double from, double to);

}  // namespace tessary::chart
