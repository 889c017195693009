// Forgekit's sound side: the sampling rate modules share.
#include "forgekit/testbed.h"

namespace {
constexpr int32_t GameSamplingRate = 24000;
} // namespace

extern "C" {

int32_t SharedMusicSamplingRate = GameSamplingRate;

} // extern "C"
