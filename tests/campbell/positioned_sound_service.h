// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound service that records its requests, as RecordingSoundService does, and says how far the
// sound has got: whatever the test sets, whatever was asked since.
#pragma once

#include "e2e/recording_sound_service.h"

namespace tessary::testing {

class PositionedSoundService final : public sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t> image, sound::Repeat repeat) override
    {
        return recorder.playImage(image, repeat);
    }
    bool playFile(const std::string& fileName, sound::Repeat repeat) override
    {
        return recorder.playFile(fileName, repeat);
    }
    void stop() override { recorder.stop(); }
    double playedSeconds() const override { return position; }

    RecordingSoundService recorder;
    QList<SoundRequest>& requests = recorder.requests;
    double position = -1.0;
};

}  // namespace tessary::testing
