// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound service that records the requests it gets instead of playing them.
#pragma once

#include "platform/sound/sound_service.h"

#include <QByteArray>
#include <QList>

#include <cstring>

namespace tessary::testing {

struct SoundRequest {
    unsigned flags = 0;
    QByteArray image;  // a copy of the in-memory image, for SND_MEMORY
    QByteArray name;   // the file name, otherwise
    const void* address = nullptr;
};

class RecordingSoundService final : public sound::SoundService {
public:
    bool sndPlaySound(const void* sound, std::size_t length, unsigned flags) override
    {
        SoundRequest request;
        request.flags = flags;
        request.address = sound;
        if (flags & sound::SND_MEMORY) {
            if (sound)
                request.image = QByteArray(static_cast<const char*>(sound), qsizetype(length));
        } else if (sound) {
            request.name = QByteArray(static_cast<const char*>(sound));
        }
        requests.append(request);
        return true;
    }

    QList<SoundRequest> requests;
};

}  // namespace tessary::testing
