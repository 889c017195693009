// The base behaviour of every page: the header line, the font look-up and the world hooks.
#include <array>
#include <string>
#include "frame/contained.h"
#include "frame/forgekit.h"
#include "overlay.h"
#include "peerglass/exports.h"
#include "page_line.h"
#include "registry.h"

CDebugMode::~CDebugMode()
{
    DebugModeDestruct(this);
}

void* CDebugMode::DeletingDestructor(unsigned flags)
{
    return Destroy(this, flags);
}

// The base operations are exports too (ordinals 14, 18 and 19): an exception ends in them.
void CDebugMode::WriteText(PageText& text)
{
    frame::Contained([&] {
        page_text::Line line(text);
        line.Append(L"Debug mode: ").Append(GetName()).Append(L" (").Decimal(Id + 1);
        line.Append(L"/").Decimal(Registry().NextModeId).Append(L")\n");
        line.Write();
    });
}

void CDebugMode::Draw(float aspect)
{
    frame::Contained([&] {
        if (void* font = FindOverlayFont())
            DrawWithFont(aspect, font);
    });
}

void CDebugMode::DrawWithFont(float aspect, void* font)
{
    frame::Contained([&] { DrawPageText(*this, aspect, font); });
}

// Two exports of the same empty behaviour that must stay two functions.
__attribute__((no_icf)) void CDebugMode::DrawWorldA()
{
}

__attribute__((no_icf)) void CDebugMode::DrawWorldB()
{
}

PageText& WriteYesNo(PageText& text, bool flag)
{
    text << (flag ? L"yes" : L"no");
    return text;
}

namespace {

constexpr int OverlayFontCount = 3;

// The overlay fonts' name keys, in the order they are tried. A key depends on its name alone,
// so each is made once, on the first look-up.
const NameKey* OverlayFontKeys()
{
    static const auto keys = [] {
        std::array<NameKey, OverlayFontCount> made {};
        const char* const names[OverlayFontCount] = {"Peerglass", "Tt2001m__14", "boulder_16"};
        for (int i = 0; i < OverlayFontCount; ++i)
            MakeNameKey(&made[i], names[i]);
        return made;
    }();
    return keys.data();
}

} // namespace

void* FindOverlayFont()
{
    const NameKey* keys = OverlayFontKeys();
    for (int i = 0; i < OverlayFontCount; ++i) {
        void** entry = FindStoreEntry(&keys[i]);
        if (!entry || !entry[1])
            continue; // an entry that leads to no object holds no font
        void* object = *static_cast<void**>(entry[1]);
        if (void* font = object ? AsFont(object) : nullptr)
            return font;
    }
    return nullptr;
}
