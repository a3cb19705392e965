// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The loudness of short segments of a sound whose spectrum changes slowly (a run-up), each taken
// as stationary: the same figure as for a demo, segment by segment, so that a run-up's loudness
// curve and a demo's loudness at the same speed can be compared.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tessary::psychoacoustics {

// Loudness in sone of the `segmentSamples` samples of `pascal` (Pa, `rate` per second) centred at
// each of `centres` (s). Each segment is Hann-weighted, scaled to keep its mean square, so that a
// component between lines does not leak into far bands; a segment that reaches past the sound is
// cut to the part inside. Any thread.
std::vector<double> segmentLoudness(std::span<const double> pascal, double rate, std::span<const double> centres,
                                    std::size_t segmentSamples);

}  // namespace tessary::psychoacoustics
