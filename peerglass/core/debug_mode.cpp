// The base behaviour of every page: the header line, the font look-up and the world hooks.
#include <string>
#include "frame/contained.h"
#include "frame/forgekit.h"
#include "overlay.h"
#include "peerglass/exports.h"
#include "peerglass/page_text_numbers.h"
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
        text << L"Debug mode: " << GetName() << L" (";
        page_text::WriteDecimal(text, Id + 1);
        text << L"/";
        page_text::WriteDecimal(text, Registry().NextModeId);
        text << L")\n";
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
__attribute__((no_icf)) void CDebugMode::DrawWorldA() {}

__attribute__((no_icf)) void CDebugMode::DrawWorldB() {}

PageText& WriteYesNo(PageText& text, bool flag)
{
    text << (flag ? L"yes" : L"no");
    return text;
}

void* FindOverlayFont()
{
    for (const char* name : {"Peerglass", "Tt2001m__14", "boulder_16"}) {
        NameKey key;
        MakeNameKey(&key, name);
        void** entry = FindStoreEntry(&key);
        if (!entry || !entry[1])
            continue;  // an entry that leads to no object holds no font
        void* object = *static_cast<void**>(entry[1]);
        if (void* font = object ? AsFont(object) : nullptr)
            return font;
    }
    return nullptr;
}
