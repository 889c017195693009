#pragma once
// Names the game has display texts for.
#include "core/page_line.h"
#include "peerglass/debug_mode.h"

// The game's display text for the key, " (", the widened name, ")"; or the widened name
// alone when the game has no display text for the key.
void WriteNameWithDisplayText(PageText& text, const char* key, const char* name);
void WriteNameWithDisplayText(page_text::Line& line, const char* key, const char* name);
