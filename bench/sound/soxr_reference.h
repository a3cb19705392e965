// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libsoxr (high quality, linear phase) behind the same contract as the sound service's converter,
// as the reference its figures are measured against.
#pragma once

#include <span>

namespace tessary::bench {

// As tessary::sound::resample: `source` (N frames) to `out` (L frames) over the same stretch of
// time; with `periodic`, one period of an endless signal (wrap-around context on both sides, then
// exactly one period of output). Throws std::bad_alloc when soxr fails.
void resampleWithSoxr(std::span<const float> source, int channels, std::span<float> out, bool periodic);

}  // namespace tessary::bench
