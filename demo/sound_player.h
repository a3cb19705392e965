// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player: the one owner of the demo sound image that the sound service plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tessary::sound {
class SoundService;
struct PlayOptions;
struct FrequencyBand;
}  // namespace tessary::sound

namespace tessary {

// Runs on the user-interface thread. Holds at most one sound image, the demo sound most recently
// handed to the service, and releases an image only after a later request has ended its playback.
class SoundPlayer {
public:
    explicit SoundPlayer(sound::SoundService& service);
    // Makes no request: a sound that plays ends with the process.
    ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Reads the file whole and loops it from memory. Raises InOutError or OutOfMemoryError when
    // the file cannot be read (anything but a regular file cannot be opened: "File access
    // denied"); then nothing has changed and the sound that played goes on. An empty file, or one
    // beyond the limits of what the service plays (which is not read), stops the sound.
    void PlayDemoSound(const std::string& fileName);
    // Loops a WAV image made in memory; the player keeps its own copy while it plays. Raises
    // OutOfMemoryError when the copy cannot be had; then the sound that played goes on.
    void PlaySoundImage(std::span<const std::byte> image);
    // Plays a WAV image made in memory once, from the player's own copy, which it keeps until the
    // next request. Returns whether the service plays it. Raises OutOfMemoryError as
    // PlaySoundImage does.
    bool PlaySoundImageOnce(std::span<const std::byte> image);
    // Plays a WAV image made in memory as `options` say (a listening aid's switch at the place the
    // loop has reached, at its gain), from the player's own copy. Returns whether the service
    // plays it. Raises OutOfMemoryError as PlaySoundImage does.
    bool PlaySoundImage(std::span<const std::byte> image, const sound::PlayOptions& options);
    // The gain of the sound that plays, and the band solo of all that plays; neither is a request.
    void SetGain(float gain);
    void SetBandSolo(std::optional<sound::FrequencyBand> band);
    // Has the service loop the named file; never fails.
    void PlayReferenceTone(const std::string& fileName);
    // Stops the sound; never fails.
    void StopSound();

    // How many requests the player has made: whoever remembers the count just after its own
    // request can tell whether its sound is still the one asked for.
    std::uint64_t requestCount() const { return requests_; }
    // How far the sound that plays has got (s); negative when nothing plays.
    double playedSeconds() const;

    // The current sound image; empty when the player holds none.
    std::span<const std::byte> currentImage() const { return {image_.get(), imageSize_}; }

private:
    // Through the flag form with `flags`, or, given options, through the listening aids' request.
    bool playCopy(std::span<const std::byte> image, unsigned flags, const sound::PlayOptions* options = nullptr);

    sound::SoundService& service_;
    std::uint64_t requests_ = 0;
    std::unique_ptr<std::byte[]> image_;
    std::size_t imageSize_ = 0;
};

}  // namespace tessary
