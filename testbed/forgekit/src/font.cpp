// Host font objects: a host-style virtual table built as an explicit array of slots. Sizes
// and metrics come from the face the rasteriser draws with, so text boxes fit the glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include "host_call_log.h"
#include "kept_texts.h"
#include "recording.h"
#include "testbed_clock.h"
#include "forgekit/render.h"
#include "forgekit/testbed.h"
#include "world/host_table.h"

namespace {

struct HostFont {
    void** VirtualTable; // 0x00
    float Size;          // 0x04
    uint32_t Colour;     // 0x08
};

constexpr const char* FacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The face's proportions in units of the em, and the advance of each character it was asked for.
class Face {
public:
    // If this throws, the static in TheFace stays uninitialised and the next call tries again.
    Face()
    {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(library_, FacePath, 0, &face_) != 0)
            throw std::runtime_error(std::string("cannot read the font file ") + FacePath);
        // A float, so that the divisions below keep their fractions instead of truncating as
        // integers.
        const float em = face_->units_per_EM;
        // FreeType gives the descender as negative below the baseline, so it is negated: -512 with
        // 2048 units per em becomes a descent of 0.25.
        metrics_ = {face_->ascender / em, -face_->descender / em, face_->height / em};
        for (uint32_t c = 0; c < AsciiEnd; ++c)
            ascii_[c] = Measure(static_cast<wchar_t>(c));
    }

    const fk::FaceMetrics& Metrics() const { return metrics_; }

    float Advance(wchar_t c)
    {
        // The unsigned cast sends a negative wchar_t to the map instead of before the start of the
        // array.
        if (static_cast<uint32_t>(c) < AsciiEnd)
            return ascii_[static_cast<uint32_t>(c)];
        auto found = others_.find(c);
        if (found == others_.end())
            found = others_.emplace(c, Measure(c)).first;
        return found->second;
    }

private:
    float Measure(wchar_t c) const
    {
        FT_Fixed advance = 0;
        // FT_LOAD_NO_SCALE gives the advance in font units, so the face needs no pixel size set. A
        // character the face lacks has index 0 and is measured as the missing glyph.
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, static_cast<FT_ULong>(c)), FT_LOAD_NO_SCALE, &advance);
        return static_cast<float>(advance) / face_->units_per_EM;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    fk::FaceMetrics metrics_ {};
    static constexpr uint32_t AsciiEnd = 128;
    float ascii_[AsciiEnd] = {};
    std::unordered_map<wchar_t, float> others_;
};

Face& TheFace()
{
    static auto* face = new Face;
    return *face;
}

std::set<void*>& Fonts()
{
    static auto* fonts = new std::set<void*>;
    return *fonts;
}

size_t Lines(const wchar_t* text)
{
    size_t lines = 0;
    const wchar_t* c = text;
    for (; *c; ++c)
        lines += *c == L'\n';
    // Text after the last newline counts as one more line: "a\nb" gives 2, "a\n" gives 1 and empty
    // text 0. The first test keeps c[-1] from reading before an empty text.
    return c != text && c[-1] != L'\n' ? lines + 1 : lines;
}

// Widest line, in units of the em.
float LongestLine(const wchar_t* text)
{
    Face& face = TheFace();
    float longest = 0, current = 0;
    for (const wchar_t* c = text; *c; ++c) {
        // A newline resets the width and adds no advance. With advances of 0.5, "ab\nabc" reaches
        // 1.0, drops to 0 and ends at 1.5, the result.
        current = *c == L'\n' ? 0 : current + face.Advance(*c);
        longest = std::max(longest, current);
    }
    return longest;
}

float ZB_MEMBER SizeSlot(HostFont* font)
{
    if (LoggingHostCalls())
        LogHostCall("FontSize", {font});
    return font->Size;
}

// m5: the gap between the descender of one line and the ascender of the next.
float ZB_MEMBER MetricFive(HostFont* font)
{
    if (LoggingHostCalls())
        LogHostCall("FontMetricFive", {font});
    const fk::FaceMetrics& m = TheFace().Metrics();
    // With a line height of 1.25, ascent 0.75 and descent 0.25, a font of size 20 gives 5.
    return font->Size * (m.lineHeight - m.ascent - m.descent);
}

// m6: how far the text box reaches above the origin.
float ZB_MEMBER MetricSix(HostFont* font)
{
    if (LoggingHostCalls())
        LogHostCall("FontMetricSix", {font});
    return font->Size * TheFace().Metrics().ascent;
}

// Each distinct text is measured once.
const TextFacts& Measure(const wchar_t* text)
{
    const TestbedClock clock;
    TextFacts& facts = KeepText(text).facts;
    if (!facts.measured) {
        facts.lines = Lines(text);
        facts.longestLine = LongestLine(text);
        // Set last, so a measurement that throws is done again at the next call.
        facts.measured = true;
    }
    return facts;
}

float ZB_MEMBER HeightSlot(HostFont* font, const wchar_t* text)
{
    if (LoggingHostCalls())
        LogHostCall("FontTextHeight", {font}, {}, {}, text);
    return font->Size * TheFace().Metrics().lineHeight * static_cast<float>(Measure(text).lines);
}

float ZB_MEMBER WidthSlot(HostFont* font, const wchar_t* text)
{
    if (LoggingHostCalls())
        LogHostCall("FontTextWidth", {font}, {}, {}, text);
    return font->Size * Measure(text).longestLine;
}

void ZB_MEMBER DrawSlot(HostFont* font, const wchar_t* text, int flags)
{
    const TestbedClock clock;
    RecordText("DrawText", KeepText(text).text)
        .args.Set({static_cast<double>(font->Colour), static_cast<double>(flags), font->Size});
}

void ZB_MEMBER ColourSlot(HostFont* font, uint32_t colour)
{
    const TestbedClock clock;
    font->Colour = colour;
    RecordText("SetColour", NoText()).args.Set({static_cast<double>(colour)});
}

// The host font class's table, made once with its type information.
void** FontTable()
{
    static void** const table = world::PermanentHostTable(".?AVFont@@",
        {{3, reinterpret_cast<void*>(&SizeSlot)}, {5, reinterpret_cast<void*>(&MetricFive)},
            {6, reinterpret_cast<void*>(&MetricSix)}, {7, reinterpret_cast<void*>(&HeightSlot)},
            {8, reinterpret_cast<void*>(&WidthSlot)}, {9, reinterpret_cast<void*>(&DrawSlot)},
            {13, reinterpret_cast<void*>(&ColourSlot)}});
    return table;
}

} // namespace

namespace fk {

// Fonts live as long as the process, like the game's; asking again for a name gives its font.
void* CreateHostFont(const std::string& name, float size)
{
    TheFace();
    static auto* byName = new std::map<std::string, HostFont*>;
    HostFont*& font = (*byName)[name];
    if (!font) {
        font = new HostFont {FontTable(), size, 0xFFFFFFFF};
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

const char* FontFile()
{
    return FacePath;
}

std::vector<PlacedGlyph> LayOutText(const wchar_t* text, float size)
{
    Face& face = TheFace();
    const float lineHeight = face.Metrics().lineHeight * size;
    std::vector<PlacedGlyph> glyphs;
    float x = 0, y = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n') {
            x = 0;
            // y points upward, so later lines go negative: size 20 with a line height of 1.25 puts
            // the second baseline at -25.
            y -= lineHeight;
            continue;
        }
        glyphs.push_back({*c, x, y});
        x += face.Advance(*c) * size;
    }
    return glyphs;
}

} // namespace fk

extern "C" void* AsFont(void* object)
{
    if (LoggingHostCalls())
        LogHostCall("AsFont", {object});
    // Membership is decided by address alone, without reading the object, so null or an unrelated
    // pointer gives null.
    return Fonts().count(object) ? object : nullptr;
}
