#pragma once
// Peerglass's exported page class. Other modules derive their pages from CDebugMode, allocate
// them through Forgekit and hand them to RegisterDebugMode while Peerglass broadcasts
// message 47; Peerglass owns them from then on.
#include <cstdint>
#include <sstream>
#include "frame/callconv.h"

// The text a page writes on every draw: a wide stream in the classic locale.
using PageText = std::wostringstream;

class CDebugMode {
public:
    CDebugMode() {}
    CDebugMode(const CDebugMode& other) : Id(other.Id) {}
    CDebugMode& operator=(const CDebugMode& other)
    {
        Id = other.Id;
        return *this;
    }
    virtual ~CDebugMode() {}
    virtual const wchar_t* GetName() = 0;
    virtual void WriteText(PageText& text);
    virtual void Draw(float aspect);
    virtual void DrawWithFont(float aspect, void* font);
    virtual void DrawWorldA();
    virtual void DrawWorldB();

    uint32_t Id;  // registration number; the header shows Id + 1
};
static_assert(sizeof(CDebugMode) == 8);

// Lets an action of another module add its own text to the State and actions page.
struct CActionDebug {
    virtual void WriteActionText(PageText& text) = 0;
};

PageText& WriteYesNo(PageText& text, bool flag);
void RegisterDebugMode(CDebugMode* mode);
