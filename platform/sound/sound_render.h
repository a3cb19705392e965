// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rendering core of the audio callback.
#pragma once

#include "prepared_sound.h"

#include <cstddef>
#include <span>

namespace tessary::sound {

// Fills `out` (interleaved stereo) with the frames of `sound` from frame `position` on. A looping
// sound wraps to its first frame at its end; a sound played once is followed by silence, and
// an empty sound gives silence. Returns the position of the frame that comes next.
// Safe on the audio thread: it only copies, never allocates, locks or waits.
std::size_t renderSound(const PreparedSound& sound, std::size_t position, bool loop, std::span<float> out) noexcept;

}  // namespace tessary::sound
