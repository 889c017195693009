#pragma once
// Narrow host text appended to a page's text through Forgekit's wide copy, which is freed
// straight after: no wide string of the page's own per text.
#include "peerglass/debug_mode.h"

// The text widened through Forgekit; "null" for a null text.
void WriteNarrowText(PageText& text, const char* narrow);
