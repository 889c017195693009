// Forgekit's sound side: the game's sound manager and the sampling rate modules share.
#include "forgekit/testbed.h"

namespace {
constexpr int32_t GameSamplingRate = 24000;
void* soundManager = nullptr;
}

extern "C" {

int32_t SharedMusicSamplingRate = GameSamplingRate;

void* SoundManager()
{
    return soundManager;
}

} // extern "C"

namespace fk {

void SetSoundManager(void* manager)
{
    soundManager = manager;
}

} // namespace fk
