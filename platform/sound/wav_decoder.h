// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV reader: from the bytes of a WAV image to decoded samples.
#pragma once

#include "decoded_sound.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

// Longest sound accepted. The decoded samples, and the converted sound after them, are allocated
// for the whole length up front; the bound keeps a small hostile image from asking for gigabytes.
inline constexpr std::uint32_t kMaxSoundSeconds = 600;
// Largest sound file or image accepted: ten minutes of 16-bit stereo at 96 kHz fit well within it.
inline constexpr std::uint64_t kMaxSoundFileBytes = std::uint64_t{256} << 20;
// How much of a file's start withinSoundLimits() wants to see: enough for the headers of any file
// written in the usual way.
inline constexpr std::size_t kSoundHeadBytes = 64 * 1024;

// Decodes a WAV image. Nothing when the image is malformed, truncated, too long or in an encoding
// this service does not play. Reads nothing outside `image`. A sound without frames is valid.
std::optional<DecodedSound> decodeWav(std::span<const std::uint8_t> image);

// Decides from the start of a file and its size, before the whole file is read, whether it may be
// a sound within the limits above (file size, duration, rate, channels). False only for a file
// that is certain to be refused; a start that shows too little leaves the decision to decodeWav.
bool withinSoundLimits(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace tessary::sound
