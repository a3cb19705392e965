#include "sound_player.h"

#include "platform/sound/sound_service.h"

namespace tessary {

// Placeholder until the sound player lands.
SoundPlayer::SoundPlayer(sound::SoundService& service) : service_(service) {}
SoundPlayer::~SoundPlayer() = default;
void SoundPlayer::PlayDemoSound(const std::string&) {}
void SoundPlayer::PlayReferenceTone(const std::string&) {}
void SoundPlayer::StopSound() {}

}  // namespace tessary
