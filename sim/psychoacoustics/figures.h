// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The psychoacoustic figures of one stationary sound: loudness, sharpness and its most prominent
// tone, from the power spectrum of its calibrated pressure.
#pragma once

#include "sim/psychoacoustics/loudness.h"
#include "sim/psychoacoustics/tonality.h"

#include <optional>
#include <span>

namespace tessary::psychoacoustics {

struct Figures {
    Loudness loudness;
    double sharpness = 0.0;  // acum
    std::optional<Tone> tone;
    // The pressure is in Pa (a demo, an explorer result, the tone). Otherwise the figures hold
    // only against each other: a gain the program does not know moves the loudness.
    bool calibrated = true;
};

Figures figuresOf(std::span<const PowerLine> lines, bool calibrated = true);

}  // namespace tessary::psychoacoustics
