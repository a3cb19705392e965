// The sound player: the one owner of the demo sound image that the sound service plays.
#pragma once

#include <memory>
#include <string>

namespace tessary::sound { class SoundService; }

namespace tessary {

class SoundPlayer {
public:
    explicit SoundPlayer(sound::SoundService& service);
    ~SoundPlayer();

    void PlayDemoSound(const std::string& fileName);
    void PlayReferenceTone(const std::string& fileName);
    void StopSound();

private:
    sound::SoundService& service_;
};

}  // namespace tessary
