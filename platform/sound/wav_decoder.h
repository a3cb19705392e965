// The WAV reader: from the bytes of a WAV image to decoded samples.
#pragma once

#include "decoded_sound.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tessary::sound {

// Longest sound accepted. The decoded samples, and the converted sound after them, are allocated
// for the whole length up front; the bound keeps a small hostile image from asking for gigabytes.
inline constexpr std::uint32_t kMaxSoundSeconds = 600;

// Decodes a WAV image. Nothing when the image is malformed, truncated, too long or in an encoding
// this service does not play. Reads nothing outside `image`. A sound without frames is valid.
std::optional<DecodedSound> decodeWav(std::span<const std::uint8_t> image);

}  // namespace tessary::sound
