#pragma once
// The overlay pass of message 22 and the base drawing of a page's text.
#include "draw_primitives.h"
#include "peerglass/debug_mode.h"

void* FindOverlayFont();
// The page stream's storage, kept from the list's building (message 25) to its destruction
// (message 29).
void ReservePageText();
void ReleasePageText();
void DrawOverlay();
void DrawPageText(CDebugMode& mode, float aspect, void* font);
