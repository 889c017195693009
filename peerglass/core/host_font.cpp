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

float TextHeight(void* font, const std::wstring& text)
{
    return host::CallSlot<float>(font, TextHeightSlot, text.c_str());
}

float TextWidth(void* font, const std::wstring& text)
{
    return host::CallSlot<float>(font, TextWidthSlot, text.c_str());
}

void DrawText(void* font, const std::wstring& text, uint32_t colour)
{
    host::CallSlot<void>(font, SetColourSlot, colour);
    host::CallSlot<void>(font, DrawTextSlot, text.c_str(), 0);
}

} // namespace font
