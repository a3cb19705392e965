// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The listening aids' sound over the sound player, and through it the sound service's own switch
// and solo: a switch is a request that keeps the frame the loop has reached (the service takes
// what the output still holds into account and crossfades), a new gain for the same sound is a
// ramp, and the band solo is the service's live band-pass, which stays on for every sound that
// plays, a command's included, and leaves each where it is.
#pragma once

#include "demo/listening_sound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tessary {

class SoundPlayer;

class PlayerListeningSound final : public ListeningSound {
public:
    explicit PlayerListeningSound(SoundPlayer& player);

    void switchTo(std::shared_ptr<const LoopedSound> sound, double gain) override;
    bool setBand(std::optional<FrequencyBand> band) override;
    std::optional<FrequencyBand> band() const override { return band_; }

private:
    SoundPlayer& player_;
    std::shared_ptr<const LoopedSound> asked_;  // what this asked the player for last
    std::uint64_t ownRequest_ = 0;              // the player's request count just after that
    std::optional<FrequencyBand> band_;
};

// A WAV image's channels mixed to one, the image kept; nothing when the image is no sound the
// service plays.
std::shared_ptr<const LoopedSound> loopedSoundOf(std::span<const std::byte> wavImage);

}  // namespace tessary
