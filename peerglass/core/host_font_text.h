#pragma once
// The host font's text operations on a wide text as it stands, for texts that are not held in
// a string object (labels widened into a temporary copy or kept in a stack buffer).
#include <cstdint>

namespace font {

float TextHeight(void* font, const wchar_t* text);  // slot 7
float TextWidth(void* font, const wchar_t* text);   // slot 8
// Sets the colour (slot 13), then draws the text at the current transform's origin (slot 9).
void DrawText(void* font, const wchar_t* text, uint32_t colour);

} // namespace font
