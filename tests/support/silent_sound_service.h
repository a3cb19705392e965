// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound service that accepts every request and plays nothing.
#pragma once

#include "platform/sound/sound_service.h"

namespace tessary::testing {

class SilentSoundService final : public sound::SoundService {
public:
    bool sndPlaySound(const void*, std::size_t, unsigned) override { return true; }
};

}  // namespace tessary::testing
