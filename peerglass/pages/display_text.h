#pragma once
// Names the game has display texts for.
#include "peerglass/debug_mode.h"

// The game's display text for the key, " (", the widened name, ")"; or the widened name
// alone when the game has no display text for the key.
void WriteNameWithDisplayText(PageText& text, const char* key, const char* name);
