// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile WAV images through the whole play-request path: decode, convert to the device's rate,
// render a few device buffers. Any crash, sanitizer report, hang or runaway allocation is a find.
#include "platform/sound/prepared_sound.h"
#include "platform/sound/sound_render.h"
#include "platform/sound/wav_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessary::sound;
    // The check made on a file's start before it is read whole, here with the image as the file.
    (void)withinSoundLimits({data, std::min(size, kSoundHeadBytes)}, size);
    auto decoded = decodeWav({data, size});
    if (!decoded || decoded->frames() == 0)
        return 0;
    const PreparedSound sound = prepareSound(std::move(*decoded), 44100, true);
    std::vector<float> buffer(512 * kOutputChannels);
    std::size_t position = 0;
    for (int i = 0; i < 4; ++i)
        position = renderSound(sound, position, true, buffer);
    return 0;
}
