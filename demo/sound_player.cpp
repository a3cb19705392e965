// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_player.h"

#include "data/byte_source.h"
#include "data/errors.h"
#include "platform/sound/sound_file.h"
#include "platform/sound/sound_service.h"

#include <algorithm>
#include <new>
#include <optional>

namespace tessary {

namespace {

using sound::SND_ASYNC;
using sound::SND_FILENAME;
using sound::SND_LOOP;
using sound::SND_MEMORY;

}  // namespace

SoundPlayer::SoundPlayer(sound::SoundService& service) : service_(service) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlayDemoSound(const std::string& fileName)
{
    FileByteSource file(fileName);
    if (!file.isOpen())
        throw InOutError::fromErrno(file.openError());
    // A sound beyond the service's limits is one it would refuse: it goes as no image at all, as
    // an empty file does, and the service takes that as a stop. Its bytes are never read.
    std::optional<WholeFile> image = sound::readSoundFile(file);
    if (!image)
        image.emplace();
    ++requests_;
    sound::sndPlaySound(service_, image->bytes.get(), image->size, SND_ASYNC | SND_MEMORY | SND_LOOP);
    // Only now, with the request made, may the previous image go.
    image_ = std::move(image->bytes);
    imageSize_ = image->size;
}

void SoundPlayer::PlaySoundImage(std::span<const std::byte> image)
{
    playCopy(image, SND_ASYNC | SND_MEMORY | SND_LOOP);
}

bool SoundPlayer::PlaySoundImageOnce(std::span<const std::byte> image)
{
    return playCopy(image, SND_ASYNC | SND_MEMORY);
}

bool SoundPlayer::PlaySoundImage(std::span<const std::byte> image, const sound::PlayOptions& options)
{
    return playCopy(image, SND_ASYNC | SND_MEMORY | (options.repeat == sound::Repeat::Loop ? SND_LOOP : 0u), &options);
}

void SoundPlayer::SetGain(float gain)
{
    service_.setGain(gain);
}

void SoundPlayer::SetBandSolo(std::optional<sound::FrequencyBand> band)
{
    service_.setBandSolo(band);
}

bool SoundPlayer::playCopy(std::span<const std::byte> image, unsigned flags, const sound::PlayOptions* options)
{
    std::unique_ptr<std::byte[]> copy;
    try {
        copy = std::make_unique_for_overwrite<std::byte[]>(image.size());
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError();
    }
    std::copy(image.begin(), image.end(), copy.get());
    ++requests_;
    const bool plays = options != nullptr && !image.empty()
                           ? service_.play({reinterpret_cast<const std::uint8_t*>(copy.get()), image.size()}, *options)
                           : sound::sndPlaySound(service_, copy.get(), image.size(), flags);
    // Only now, with the request made, may the previous image go.
    image_ = std::move(copy);
    imageSize_ = image.size();
    return plays;
}

void SoundPlayer::PlayReferenceTone(const std::string& fileName)
{
    ++requests_;
    sound::sndPlaySound(service_, fileName.c_str(), 0, SND_ASYNC | SND_LOOP);
    image_.reset();
    imageSize_ = 0;
}

double SoundPlayer::playedSeconds() const
{
    return service_.playedSeconds();
}

void SoundPlayer::StopSound()
{
    ++requests_;
    sound::sndPlaySound(service_, "", 0, SND_FILENAME);
    image_.reset();
    imageSize_ = 0;
}

}  // namespace tessary
