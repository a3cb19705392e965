// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player_loop_sound.h"

#include "demo/loop_band_pass.h"
#include "demo/sound_player.h"
#include "platform/sound/wav_decoder.h"
#include "sim/wave_file.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// A gain above 1 can push a sample past full scale; clamping makes it clip instead of wrapping to
// the other sign: 1.5 scales to 49150 and is held at 32767.
std::int16_t pcm(float sample)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(sample * 32767.0f, -32768.0f, 32767.0f)));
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
        // Dividing by the channel count keeps the mix within the range of its inputs: 0.8 and 0.4
        // give 0.6, not 1.2.
        looped->samples[frame] = sum / static_cast<float>(channels);
    }
    return looped;
}

PlayerLoopSound::PlayerLoopSound(SoundPlayer& player) : player_(player) {}

// Time played counts from the start of the image, so the image's own starting frame is added and
// the sum wrapped: start 30000 plus 0.5 s at 44100 Hz is 52050, which in a loop of 44100 frames is
// frame 7950. The negated test also turns a NaN time into 0.
std::size_t PlayerLoopSound::framePlayed() const
{
    const double seconds = player_.playedSeconds();
    if (!sound_ || sound_->samples.empty() || !(seconds >= 0.0))
        return 0;
    const auto played = static_cast<std::size_t>(std::llround(seconds * sound_->sampleRate));
    return (imageStart_ + played) % sound_->samples.size();
}

void PlayerLoopSound::adoptWhatPlays()
{
    // An unchanged request count means the last sound asked for was this object's own, so its
    // unfiltered sound_, gain and starting frame still hold. Reading the image back would take the
    // filtered, scaled copy as the source.
    if (player_.requestCount() == ownRequest_)
        return;
    sound_ = loopedSoundOf(player_.currentImage());
    loops_ = player_.currentLoops();
    gain_ = 1.0;
    imageStart_ = 0;
}

void PlayerLoopSound::switchTo(std::shared_ptr<const LoopedSound> sound, double gain)
{
    adoptWhatPlays();
    const bool playing = sound_ && player_.playedSeconds() >= 0.0;
    // The place is carried over in seconds because the two sounds may differ in rate: frame 22050
    // at 44100 Hz becomes frame 24000 at 48000 Hz. It must be taken before sound_ is replaced.
    const double seconds = playing ? static_cast<double>(framePlayed()) / sound_->sampleRate : 0.0;
    sound_ = std::move(sound);
    gain_ = gain;
    loops_ = true;
    const auto frame = static_cast<std::size_t>(std::llround(seconds * sound_->sampleRate));
    play(sound_->samples.empty() ? 0 : frame % sound_->samples.size());
}

bool PlayerLoopSound::setBand(std::optional<FrequencyBand> band)
{
    adoptWhatPlays();
    // Kept even when nothing plays, so that a later switchTo() or followNewSound() applies it.
    band_ = band;
    if (!sound_ || player_.playedSeconds() < 0.0)
        return false;
    play(framePlayed());
    return true;
}

void PlayerLoopSound::followNewSound()
{
    if (!band_ || player_.requestCount() == ownRequest_)
        return;
    adoptWhatPlays();
    if (sound_)
        play(0);
}

// Needs both sound_ and band_ set. The whole-loop transform is redone only when one of them
// changes, so a new gain or starting frame reuses the result.
const std::vector<float>& PlayerLoopSound::filtered()
{
    if (filteredSound_ != sound_.get() || filteredBand_ != band_) {
        filtered_ = bandPassLoop(sound_->samples, sound_->sampleRate, *band_);
        filteredSound_ = sound_.get();
        filteredBand_ = band_;
    }
    return filtered_;
}

// The image starts at `fromFrame`: a loop goes round to the frame before it, a sound played once
// ends where it ends.
void PlayerLoopSound::play(std::size_t fromFrame)
{
    const std::vector<float>& samples = band_ ? filtered() : sound_->samples;
    std::vector<std::int16_t> image;
    image.reserve(samples.size());
    // A sound played once gives only what is left: from frame 30 of 100, 70 samples, and the index
    // below never wraps.
    const std::size_t count = loops_ ? samples.size() : samples.size() - fromFrame;
    for (std::size_t i = 0; i < count; ++i)
        image.push_back(pcm(static_cast<float>(gain_) * samples[(fromFrame + i) % samples.size()]));
    const std::string bytes = sim::waveFileBytes(image, static_cast<int>(std::lround(sound_->sampleRate)));
    const auto span = std::as_bytes(std::span(bytes));
    if (loops_)
        player_.PlaySoundImage(span);
    else
        player_.PlaySoundImageOnce(span);
    // Read after the player has taken the request, or adoptWhatPlays() would mistake this sound
    // for another's.
    ownRequest_ = player_.requestCount();
    imageStart_ = fromFrame;
}

}  // namespace tessary
