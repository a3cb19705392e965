// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_service.h"

namespace tessary::sound {

// Routes a flag-based request to one typed service call; one that names no sound falls through to
// the final stop.
bool sndPlaySound(SoundService& service, const void* sound, std::size_t length, unsigned flags)
{
    const Repeat repeat = (flags & SND_LOOP) != 0 ? Repeat::Loop : Repeat::Once;
    // Tested before the pointer is read as text, since an image need not be NUL-terminated.
    if ((flags & SND_MEMORY) != 0) {
        if (sound != nullptr && length > 0)
            return service.playImage({static_cast<const std::uint8_t*>(sound), length}, repeat);
    } else if (sound != nullptr && *static_cast<const char*>(sound) != '\0') {
        return service.playFile(static_cast<const char*>(sound), repeat);
    }
    service.stop();
    return true;
}

}  // namespace tessary::sound
