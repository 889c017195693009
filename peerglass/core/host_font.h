#pragma once
// The host game's font objects, reached through their virtual table.
#include <cstdint>
#include <string>

namespace font {

float Size(void* font);              // slot 3
float MetricFive(void* font);        // slot 5
float MetricSix(void* font);         // slot 6
float TextHeight(void* font, const std::wstring& text);  // slot 7
float TextWidth(void* font, const std::wstring& text);   // slot 8
// Sets the colour (slot 13), then draws the text at the current transform's origin (slot 9).
void DrawText(void* font, const std::wstring& text, uint32_t colour);

} // namespace font
