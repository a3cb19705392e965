// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sharpness after DIN 45692: the first moment of the specific loudness along the critical-band
// rate, with the high bands weighted up, S = k * integral N'(z) g(z) z dz / N acum, where
// g(z) = 1 up to 15.8 Bark and 0.15 exp(0.42 (z - 15.8)) + 0.85 above, and k = 0.11 makes a
// 1 kHz narrow-band noise one critical band wide at 60 dB 1 acum.
#pragma once

#include "sim/psychoacoustics/loudness.h"

namespace tessary::psychoacoustics {

// acum; 0 for a sound of no loudness.
double sharpness(const Loudness& loudness);

}  // namespace tessary::psychoacoustics
