// Host font objects: a host-style virtual table built as an explicit array of slots.
// Metrics are those of a monospaced face: every character advances the same width.
#include <algorithm>
#include <cwchar>
#include <map>
#include <set>
#include "forgekit/render.h"
#include "forgekit/testbed.h"

namespace {

struct HostFont {
    void** VirtualTable;   // 0x00
    float Size;            // 0x04
    uint32_t Colour;       // 0x08
};

// Proportions of DejaVu Sans Mono, in units of the font size.
constexpr float Advance = 0.602f;
constexpr float Ascent = 0.928f;
constexpr float Descent = 0.236f;
constexpr float LineHeight = 1.164f;

std::set<void*>& Fonts()
{
    static auto* fonts = new std::set<void*>;
    return *fonts;
}

size_t Lines(const wchar_t* text)
{
    return 1 + std::count(text, text + std::wcslen(text), L'\n');
}

size_t LongestLine(const wchar_t* text)
{
    size_t longest = 0, current = 0;
    for (const wchar_t* c = text; *c; ++c) {
        current = *c == L'\n' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

void ZB_MEMBER Unexpected(HostFont*)
{
    fk::RecordText("UnexpectedFontSlot", L"", {});
}

float ZB_MEMBER SizeSlot(HostFont* font)
{
    return font->Size;
}

// m5: the gap between the descender of one line and the ascender of the next.
float ZB_MEMBER MetricFive(HostFont* font)
{
    return font->Size * (LineHeight - Ascent - Descent);
}

// m6: how far the text box reaches above the origin.
float ZB_MEMBER MetricSix(HostFont* font)
{
    return font->Size * Ascent;
}

float ZB_MEMBER HeightSlot(HostFont* font, const wchar_t* text)
{
    return font->Size * LineHeight * static_cast<float>(Lines(text));
}

float ZB_MEMBER WidthSlot(HostFont* font, const wchar_t* text)
{
    return font->Size * Advance * static_cast<float>(LongestLine(text));
}

void ZB_MEMBER DrawSlot(HostFont* font, const wchar_t* text, int flags)
{
    fk::RecordText("DrawText", text, {static_cast<double>(font->Colour), static_cast<double>(flags), font->Size});
}

void ZB_MEMBER ColourSlot(HostFont* font, uint32_t colour)
{
    font->Colour = colour;
    fk::RecordText("SetColour", L"", {static_cast<double>(colour)});
}

void* fontTable[14] = {
    reinterpret_cast<void*>(&Unexpected), reinterpret_cast<void*>(&Unexpected),
    reinterpret_cast<void*>(&Unexpected), reinterpret_cast<void*>(&SizeSlot),
    reinterpret_cast<void*>(&Unexpected), reinterpret_cast<void*>(&MetricFive),
    reinterpret_cast<void*>(&MetricSix),  reinterpret_cast<void*>(&HeightSlot),
    reinterpret_cast<void*>(&WidthSlot),  reinterpret_cast<void*>(&DrawSlot),
    reinterpret_cast<void*>(&Unexpected), reinterpret_cast<void*>(&Unexpected),
    reinterpret_cast<void*>(&Unexpected), reinterpret_cast<void*>(&ColourSlot),
};

} // namespace

namespace fk {

// Fonts live as long as the process, like the game's; asking again for a name gives its font.
void* CreateHostFont(const std::string& name, float size)
{
    static auto* byName = new std::map<std::string, HostFont*>;
    HostFont*& font = (*byName)[name];
    if (!font) {
        font = new HostFont{fontTable, size, 0xFFFFFFFF};
        Fonts().insert(font);
    }
    font->Size = size;
    StoreObject(name, font);
    return font;
}

float FontSize(void* font)
{
    return static_cast<HostFont*>(font)->Size;
}

} // namespace fk

extern "C" void* AsFont(void* object)
{
    return Fonts().count(object) ? object : nullptr;
}
