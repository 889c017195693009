// For modules other than Peerglass: CDebugMode's base operations and RegisterDebugMode, bound
// to Peerglass's ordinal exports on first use. A module that never touches them never looks
// Peerglass up.
#include "frame/lazy_export.h"
#include "peerglass/export_ordinals.h"
#include "peerglass/exports.h"

namespace {

// One binding per ordinal.
template <unsigned Ordinal, typename Fn>
Fn Bound()
{
    static frame::LazyExport<Fn> function {L"Peerglass.zorb", Ordinal};
    return function.Get();
}

} // namespace

// Peerglass's function behind the export, bound on first use.
#define BOUND(symbol) Bound<symbol##Ordinal, decltype(&symbol)>()

// A page of another module binds only WriteText, RegisterDebugMode, Draw and DrawWithFont
// (ordinals 14, 15, 18, 19). Its base destructor has nothing to undo: the page is going, and
// nothing calls through its table again, so the table is not reset to Peerglass's.
CDebugMode::~CDebugMode()
{
}

void* CDebugMode::DeletingDestructor(unsigned flags)
{
    return Destroy(this, flags);
}

void CDebugMode::WriteText(PageText& text)
{
    BOUND(DebugModeWriteText)(this, &text);
}

void CDebugMode::Draw(float aspect)
{
    BOUND(DebugModeDraw)(this, aspect);
}

void CDebugMode::DrawWithFont(float aspect, void* font)
{
    BOUND(DebugModeDrawWithFont)(this, aspect, font);
}

void CDebugMode::DrawWorldA()
{
    BOUND(DebugModeDrawWorldA)(this);
}

void CDebugMode::DrawWorldB()
{
    BOUND(DebugModeDrawWorldB)(this);
}

PageText& WriteYesNo(PageText& text, bool flag)
{
    return *BOUND(WriteYesNoExport)(&text, flag);
}

void RegisterDebugMode(CDebugMode* mode)
{
    BOUND(RegisterDebugModeExport)(mode);
}
