#pragma once
// The overlay pass of message 22 and the base drawing of a page's text.
#include "draw_primitives.h"
#include "peerglass/debug_mode.h"

void* FindOverlayFont();
void DrawOverlay();
void DrawPageText(CDebugMode& mode, float aspect, void* font);
