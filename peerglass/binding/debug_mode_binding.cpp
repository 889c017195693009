// For modules other than Peerglass: CDebugMode's base operations and RegisterDebugMode, bound
// to Peerglass's ordinal exports on first use. A module that never touches them never looks
// Peerglass up.
#include "frame/platform.h"
#include "peerglass/exports.h"

namespace {

template <typename Fn>
Fn Bind(unsigned ordinal)
{
    platform::Module peerglass = platform::Loaded(L"Peerglass.zorb");
    return peerglass ? reinterpret_cast<Fn>(platform::Ordinal(peerglass, ordinal)) : nullptr;
}

template <typename Fn>
Fn& Bound(unsigned ordinal)
{
    static Fn function = Bind<Fn>(ordinal);
    return function;
}

constexpr unsigned WriteYesNoOrdinal = 13;
constexpr unsigned WriteTextOrdinal = 14;
constexpr unsigned RegisterOrdinal = 15;
constexpr unsigned DrawWorldAOrdinal = 16;
constexpr unsigned DrawWorldBOrdinal = 17;
constexpr unsigned DrawOrdinal = 18;
constexpr unsigned DrawWithFontOrdinal = 19;

} // namespace

void CDebugMode::WriteText(PageText& text)
{
    Bound<decltype(&DebugModeWriteText)>(WriteTextOrdinal)(this, &text);
}

void CDebugMode::Draw(float aspect)
{
    Bound<decltype(&DebugModeDraw)>(DrawOrdinal)(this, aspect);
}

void CDebugMode::DrawWithFont(float aspect, void* font)
{
    Bound<decltype(&DebugModeDrawWithFont)>(DrawWithFontOrdinal)(this, aspect, font);
}

void CDebugMode::DrawWorldA()
{
    Bound<decltype(&DebugModeDrawWorldA)>(DrawWorldAOrdinal)(this);
}

void CDebugMode::DrawWorldB()
{
    Bound<decltype(&DebugModeDrawWorldB)>(DrawWorldBOrdinal)(this);
}

PageText& WriteYesNo(PageText& text, bool flag)
{
    return *Bound<decltype(&WriteYesNoExport)>(WriteYesNoOrdinal)(&text, flag);
}

void RegisterDebugMode(CDebugMode* mode)
{
    Bound<decltype(&RegisterDebugModeExport)>(RegisterOrdinal)(mode);
}
