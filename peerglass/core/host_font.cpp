/*
 * Forwards each font query or draw to a numbered slot of the host font's virtual table, with the
 * slot's return type given as the template argument.
 */
#include "host_font.h"
#include "frame/host.h"

namespace {

constexpr int SizeSlot = 3;
constexpr int MetricFiveSlot = 5;
constexpr int MetricSixSlot = 6;
constexpr int TextHeightSlot = 7;
constexpr int TextWidthSlot = 8;
constexpr int DrawTextSlot = 9;
constexpr int SetColourSlot = 13;

} // namespace

namespace font {

float Size(void* font)
{
    return host::CallSlot<float>(font, SizeSlot);
}

float MetricFive(void* font)
{
    return host::CallSlot<float>(font, MetricFiveSlot);
}

float MetricSix(void* font)
{
    return host::CallSlot<float>(font, MetricSixSlot);
}

float TextHeight(void* font, const wchar_t* text)
{
    return host::CallSlot<float>(font, TextHeightSlot, text);
}

float TextWidth(void* font, const wchar_t* text)
{
    return host::CallSlot<float>(font, TextWidthSlot, text);
}

void DrawText(void* font, const wchar_t* text, uint32_t colour)
{
    // The draw slot is given no colour, so the colour must be set on the font first.
    host::CallSlot<void>(font, SetColourSlot, colour);
    host::CallSlot<void>(font, DrawTextSlot, text, 0);
}

} // namespace font
