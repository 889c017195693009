/*
 * Turns plain function calls into calls through the host font's virtual table; a void pointer
 * carries no type, so the caller must pass a real font object.
 */
#include "host_font.h"
#include "frame/host.h"
#include "frame/host_facts.h"

namespace font {

float Size(void* font)
{
    return host::CallSlot<float>(font, host::font_slot::Size);
}

float MetricFive(void* font)
{
    return host::CallSlot<float>(font, host::font_slot::MetricFive);
}

float MetricSix(void* font)
{
    return host::CallSlot<float>(font, host::font_slot::MetricSix);
}

float TextHeight(void* font, const wchar_t* text)
{
    return host::CallSlot<float>(font, host::font_slot::TextHeight, text);
}

float TextWidth(void* font, const wchar_t* text)
{
    return host::CallSlot<float>(font, host::font_slot::TextWidth, text);
}

void DrawText(void* font, const wchar_t* text, uint32_t colour)
{
    // The draw call below takes no colour, so the font must be given it first.
    host::CallSlot<void>(font, host::font_slot::SetColour, colour);
    host::CallSlot<void>(font, host::font_slot::DrawText, text, 0);
}

} // namespace font
