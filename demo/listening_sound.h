// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the listening aids ask of the sound: a sound switched for another at the same place in the
// loop, a gain per sound, and a band-pass switched on, off or re-tuned while it plays, each
// without a click.
#pragma once

#include "demo/frequency_band.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessary {

// One loop of a sound, one channel, full scale at +-1.
struct LoopedSound {
    std::vector<float> samples;
    double sampleRate = 0.0;  // Hz
    // The WAV image it was read from, played as it is; empty for a sound made in memory.
    std::string image;

    double seconds() const { return sampleRate > 0.0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Called on the user-interface thread.
class ListeningSound {
public:
    virtual ~ListeningSound() = default;
    // Loops `sound` (not null) at `gain` in place of what plays, crossfaded, from the frame the
    // looping sound it replaces had reached as heard (wrapped to the new loop's length); from its
    // start when nothing looped. The band-pass, if on, stays on.
    virtual void switchTo(std::shared_ptr<const LoopedSound> sound, double gain) = 0;
    // Band-passes all that plays from now on, the sounds commands start later included, or
    // (nullopt) no longer; faded, the place in the sound kept. Returns whether a sound plays now.
    virtual bool setBand(std::optional<FrequencyBand> band) = 0;
    virtual std::optional<FrequencyBand> band() const = 0;
};

}  // namespace tessary
