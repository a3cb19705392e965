// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player_listening_sound.h"

#include "demo/sound_player.h"
#include "platform/sound/sound_service.h"
#include "platform/sound/wav_decoder.h"
#include "sim/wave_file.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// A sound made in memory as a 16-bit image, on the decoder's scale (full scale 32768), so that a
// sound decoded from such an image comes back sample for sample.
std::string imageOf(const LoopedSound& sound)
{
    std::vector<std::int16_t> pcm(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), pcm.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::clamp(std::lround(sample * 32768.0f), -32768L, 32767L));
    });
    return sim::waveFileBytes(pcm, static_cast<int>(std::lround(sound.sampleRate)));
}

}  // namespace

std::shared_ptr<const LoopedSound> loopedSoundOf(std::span<const std::byte> wavImage)
{
    if (wavImage.empty())
        return nullptr;
    const auto decoded = sound::decodeWav({reinterpret_cast<const std::uint8_t*>(wavImage.data()), wavImage.size()});
    if (!decoded || decoded->frames() == 0)
        return nullptr;
    auto looped = std::make_shared<LoopedSound>();
    looped->sampleRate = decoded->sampleRate;
    const auto channels = static_cast<std::size_t>(decoded->channels);
    looped->samples.resize(decoded->frames());
    for (std::size_t frame = 0; frame < looped->samples.size(); ++frame) {
        float sum = 0.0f;
        for (std::size_t channel = 0; channel < channels; ++channel)
            sum += decoded->samples[frame * channels + channel];
        looped->samples[frame] = sum / static_cast<float>(channels);
    }
    looped->image.assign(reinterpret_cast<const char*>(wavImage.data()), wavImage.size());
    return looped;
}

PlayerListeningSound::PlayerListeningSound(SoundPlayer& player) : player_(player) {}

void PlayerListeningSound::switchTo(std::shared_ptr<const LoopedSound> sound, double gain)
{
    // The same sound still playing at another gain (a loudness match changed): a ramp, no request.
    if (sound == asked_ && player_.requestCount() == ownRequest_ && player_.playedSeconds() >= 0.0) {
        player_.SetGain(static_cast<float>(gain));
        return;
    }
    const std::string made = sound->image.empty() ? imageOf(*sound) : std::string();
    const std::string& image = sound->image.empty() ? made : sound->image;
    player_.PlaySoundImage(std::as_bytes(std::span(image)),
                           {.repeat = sound::Repeat::Loop, .gain = static_cast<float>(gain), .keepPosition = true});
    ownRequest_ = player_.requestCount();
    asked_ = std::move(sound);
}

bool PlayerListeningSound::setBand(std::optional<FrequencyBand> band)
{
    band_ = band;
    player_.SetBandSolo(band ? std::optional(sound::FrequencyBand{band->lower, band->upper}) : std::nullopt);
    return player_.playedSeconds() >= 0.0;
}

}  // namespace tessary
