// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/psychoacoustics/segment_loudness.h"

#include "sim/psychoacoustics/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessary::psychoacoustics {

// For each centre this cuts a stretch of samples, weights it with a Hann window and hands it to
// loudness as a sound of its own. The result has one value per centre, in the order given. One
// float buffer serves all segments, resized and fully overwritten each time.
std::vector<double> segmentLoudness(std::span<const double> pascal, double rate, std::span<const double> centres,
                                    std::size_t segmentSamples)
{
    std::vector<double> sone;
    sone.reserve(centres.size());
    std::vector<float> segment;
    for (double centre : centres) {
        const double middle = std::round(centre * rate);
        const double first = std::max(0.0, middle - static_cast<double>(segmentSamples / 2));
        const double last = std::min(static_cast<double>(pascal.size()), first + static_cast<double>(segmentSamples));
        // Tested before the casts below, since converting NaN or an out-of-range value to an
        // integer is undefined. The 0 keeps the results in step with the centres.
        if (!(rate > 0.0) || !std::isfinite(middle) || last - first < 2.0) {
            sone.push_back(0.0);
            continue;
        }
        const auto from = static_cast<std::size_t>(first), count = static_cast<std::size_t>(last - first);
        segment.resize(count);
        // The Hann window's mean square is 3/8 of the signal's.
        const double gain = std::sqrt(8.0 / 3.0);
        for (std::size_t n = 0; n < count; ++n) {
            const double hann = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / count));
            segment[n] = static_cast<float>(pascal[from + n] * hann * gain);
        }
        sone.push_back(loudness(segment.data(), segment.size(), rate).sone);
    }
    return sone;
}

}  // namespace tessary::psychoacoustics
