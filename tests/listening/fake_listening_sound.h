// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A listening sound that records what it is asked to play instead of playing it.
#pragma once

#include "demo/listening_sound.h"

#include <vector>

namespace tessary::testing {

class FakeListeningSound final : public ListeningSound {
public:
    struct Switch {
        std::shared_ptr<const LoopedSound> sound;
        double gain;
    };

    void switchTo(std::shared_ptr<const LoopedSound> sound, double gain) override { switches.push_back({sound, gain}); }
    bool setBand(std::optional<FrequencyBand> band) override
    {
        band_ = band;
        return !switches.empty();
    }
    std::optional<FrequencyBand> band() const override { return band_; }

    std::vector<Switch> switches;

private:
    std::optional<FrequencyBand> band_;
};

}  // namespace tessary::testing
