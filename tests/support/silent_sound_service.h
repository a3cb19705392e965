// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound service that accepts every request and plays nothing.
#pragma once

#include "platform/sound/sound_service.h"

namespace tessary::testing {

class SilentSoundService final : public sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t>, sound::Repeat) override { return true; }
    bool playFile(const std::string&, sound::Repeat) override { return true; }
    void stop() override {}
};

}  // namespace tessary::testing
