// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sample-rate conversion by libsoxr at high quality, linear phase.
#pragma once

#include <span>

namespace tessary::sound {

// Converts the interleaved `channels`-channel frames of `source` (N frames) to the frames of
// `out` (L frames, same channel count), both spanning the same stretch of time: the conversion
// ratio is L / N. With `periodic`, the source is taken as one period of an endless signal, so the
// first and last output frames are computed across the wrap-around; otherwise silence surrounds
// it. Equal lengths copy the samples unchanged. Throws std::bad_alloc when libsoxr fails, which it
// does only for want of memory.
void resample(std::span<const float> source, int channels, std::span<float> out, bool periodic);

}  // namespace tessary::sound
