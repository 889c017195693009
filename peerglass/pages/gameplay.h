#pragma once
// Whether a level is being played: InGameplay answers a boolean in the low byte of its word,
// and the rest of the word is not part of the answer.
#include "frame/forgekit.h"

inline bool LevelPlayed()
{
    return (InGameplay() & 0xFF) != 0;
}
