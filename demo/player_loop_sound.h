// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The listening aids' sound over the sound player: each change hands the player a new image that
// starts where the sound has got to, and the service's crossfade between two sounds makes the
// switch click-free. The band-pass is computed over the whole loop (see loop_band_pass.h) before
// the image is made.
#pragma once

#include "demo/listening_sound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tessary {

class SoundPlayer;

class PlayerLoopSound final : public ListeningSound {
public:
    explicit PlayerLoopSound(SoundPlayer& player);

    void switchTo(std::shared_ptr<const LoopedSound> sound, double gain) override;
    bool setBand(std::optional<FrequencyBand> band) override;
    std::optional<FrequencyBand> band() const override { return band_; }
    void followNewSound() override;

    // The sound this plays, or the player's own once it played something else; null when nothing
    // plays that can be band-passed.
    std::shared_ptr<const LoopedSound> sound() const { return sound_; }
    // The frame of the sound that is heard now; 0 when nothing plays.
    std::size_t framePlayed() const;

private:
    // Takes the player's sound as this one's when a command has played another since.
    void adoptWhatPlays();
    void play(std::size_t fromFrame);
    const std::vector<float>& filtered();

    SoundPlayer& player_;
    std::shared_ptr<const LoopedSound> sound_;
    double gain_ = 1.0;
    bool loops_ = true;
    std::optional<FrequencyBand> band_;
    std::uint64_t ownRequest_ = 0;  // the player's request count after this one's last request
    std::size_t imageStart_ = 0;    // the frame of sound_ the image handed to the player starts at
    // The band-passed loop of sound_ for band_, kept while both stay.
    std::vector<float> filtered_;
    const LoopedSound* filteredSound_ = nullptr;
    std::optional<FrequencyBand> filteredBand_;
};

// A WAV image's channels mixed to one, or nothing when the image is no sound the service plays.
std::shared_ptr<const LoopedSound> loopedSoundOf(std::span<const std::byte> wavImage);

}  // namespace tessary
