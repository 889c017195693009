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

// One binding per ordinal, made on the first call.
template <unsigned Ordinal, typename Fn>
Fn Bound()
{
    static const Fn function = Bind<Fn>(Ordinal);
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
    Bound<WriteTextOrdinal, decltype(&DebugModeWriteText)>()(this, &text);
}

void CDebugMode::Draw(float aspect)
{
    Bound<DrawOrdinal, decltype(&DebugModeDraw)>()(this, aspect);
}

void CDebugMode::DrawWithFont(float aspect, void* font)
{
    Bound<DrawWithFontOrdinal, decltype(&DebugModeDrawWithFont)>()(this, aspect, font);
}

void CDebugMode::DrawWorldA()
{
    Bound<DrawWorldAOrdinal, decltype(&DebugModeDrawWorldA)>()(this);
}

void CDebugMode::DrawWorldB()
{
    Bound<DrawWorldBOrdinal, decltype(&DebugModeDrawWorldB)>()(this);
}

PageText& WriteYesNo(PageText& text, bool flag)
{
    return *Bound<WriteYesNoOrdinal, decltype(&WriteYesNoExport)>()(&text, flag);
}

void RegisterDebugMode(CDebugMode* mode)
{
    Bound<RegisterOrdinal, decltype(&RegisterDebugModeExport)>()(mode);
}
