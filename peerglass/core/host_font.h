#pragma once
// The host game's font objects, reached through their virtual table. Texts are taken as they
// stand, so a label widened into a temporary copy or a stack buffer is not copied again.
#include <cstdint>

namespace font {

float Size(void* font);                            // slot 3
float MetricFive(void* font);                      // slot 5
float MetricSix(void* font);                       // slot 6
float TextHeight(void* font, const wchar_t* text); // slot 7
float TextWidth(void* font, const wchar_t* text);  // slot 8
// Sets the colour (slot 13), then draws the text at the current transform's origin (slot 9).
void DrawText(void* font, const wchar_t* text, uint32_t colour);

} // namespace font
