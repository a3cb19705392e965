#include "commands.h"

#include "demo/sound_player.h"

namespace tessary {

void demoCommand(int, const DemoView&, const TMatrix*, SoundPlayer&) {}
void referenceToneCommand(const DemoView&, SoundPlayer&) {}
void stopCommand(SoundPlayer& player)
{
    player.StopSound();
}

}  // namespace tessary
