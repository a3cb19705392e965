// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a span on a linear value axis with ticks at round values.
#pragma once

#include "platform/chart/axis_ranges.h"

class QValueAxis;

namespace tessary::chart {

// Shows `span` on the axis with ticks at round values (see niceTickInterval) and labels in
// labelFormat's form, so labels stay short as the user zooms and pans and whatever the values.
// Ends beyond +-kLargestAxisValue are brought within it; a span that is not a number is ignored.
void showSpan(QValueAxis* axis, const Span& span, int targetTickCount);

}  // namespace tessary::chart
