#pragma once
// Peerglass's exported page class. Other modules derive their pages from CDebugMode, allocate
// them through Forgekit and hand them to RegisterDebugMode while Peerglass broadcasts
// message 47; Peerglass owns them from then on.
#include <cstdint>
#include <sstream>
#include "frame/callconv.h"

// The text a page writes on every draw: a wide stream in the classic locale.
using PageText = std::wostringstream;

// The base operations carry the names of Peerglass's exports, so the table's slots and the
// ordinals are the same functions.
#define PG_EXPORTED(name) ZB_SYMBOL(#name)

// The table has the seven slots the game's compiler gives a class with a virtual destructor:
// 0 the deleting destructor, 1 GetName, 2 WriteText, 3 Draw, 4 DrawWithFont, 5 DrawWorldA,
// 6 DrawWorldB. A page class adds its own slots after slot 6.
class CDebugMode {
public:
    CDebugMode() { }
    CDebugMode(const CDebugMode& other) : Id(other.Id) { }
    CDebugMode& operator=(const CDebugMode& other)
    {
        Id = other.Id;
        return *this;
    }
    // Slot 0: destroys the page and, when bit 0 of flags is set, frees it; returns the page.
    // A page class with members that need destroying overrides it with Destroy(this, flags).
    virtual void* DeletingDestructor(unsigned flags);
    virtual const wchar_t* GetName() = 0;
    virtual void WriteText(PageText& text) PG_EXPORTED(DebugModeWriteText);
    virtual void Draw(float aspect) PG_EXPORTED(DebugModeDraw);
    virtual void DrawWithFont(float aspect, void* font) PG_EXPORTED(DebugModeDrawWithFont);
    virtual void DrawWorldA() PG_EXPORTED(DebugModeDrawWorldA);
    virtual void DrawWorldB() PG_EXPORTED(DebugModeDrawWorldB);

    uint32_t Id; // registration number; the header shows Id + 1

protected:
    // Resets the table pointer to CDebugMode's. Not virtual: pages die through slot 0.
    ~CDebugMode();

    // The deleting destructor of the page class Page.
    template <typename Page>
    static void* Destroy(Page* page, unsigned flags)
    {
        page->~Page();
        if (flags & 1)
            ::operator delete(static_cast<void*>(page));
        return page;
    }
};
static_assert(sizeof(CDebugMode) == 8);

// Lets an action of another module add its own text to the State and actions page.
struct CActionDebug {
    virtual void WriteActionText(PageText& text) = 0;
};

PageText& WriteYesNo(PageText& text, bool flag);
void RegisterDebugMode(CDebugMode* mode);
