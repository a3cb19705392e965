// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound service that records the requests it gets instead of playing them.
#pragma once

#include "platform/sound/sound_service.h"

#include <QByteArray>
#include <QList>

#include <string>

namespace tessary::testing {

struct SoundRequest {
    unsigned flags = 0;  // the request in the platform's flag form
    QByteArray image;    // a copy of the in-memory image, for SND_MEMORY
    QByteArray name;     // the file name, otherwise
    const void* address = nullptr;
};

class RecordingSoundService final : public sound::SoundService {
public:
    bool playImage(std::span<const std::uint8_t> image, sound::Repeat repeat) override
    {
        SoundRequest request;
        request.flags = sound::SND_ASYNC | sound::SND_MEMORY | loopFlag(repeat);
        request.address = image.data();
        request.image = QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
        requests.append(request);
        return true;
    }
    bool playFile(const std::string& fileName, sound::Repeat repeat) override
    {
        SoundRequest request;
        request.flags = sound::SND_ASYNC | loopFlag(repeat);
        request.name = QByteArray::fromStdString(fileName);
        request.address = fileName.c_str();
        requests.append(request);
        return true;
    }
    void stop() override { requests.append(SoundRequest{sound::SND_FILENAME, {}, {}, nullptr}); }

    QList<SoundRequest> requests;

private:
    static unsigned loopFlag(sound::Repeat repeat) { return repeat == sound::Repeat::Loop ? sound::SND_LOOP : 0; }
};

}  // namespace tessary::testing
