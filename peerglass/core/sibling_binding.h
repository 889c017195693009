#pragma once
// The sibling modules Peerglass may run without (Corelink, Scriptwell), bound by ordinal on first
// use: a module that is not loaded is never looked up until a call needs it.
#include "frame/platform.h"
#include "frame/siblings.h"

template <typename Fn>
struct SiblingExport {
    const wchar_t* Module;
    unsigned Ordinal;
};

// One export a line of the sibling table: CorelinkRef's is CorelinkRefExport.
#define SIBLING_FUNC(sibling, ordinal, name) \
    inline constexpr SiblingExport<decltype(&name)> name##Export{L"" #sibling ".zorb", ordinal};
#define SIBLING_NAMED(sibling, ordinal, name)
#include "frame/sibling_table.h"
#undef SIBLING_FUNC
#undef SIBLING_NAMED

template <typename Fn>
Fn Resolve(const SiblingExport<Fn>& sibling)
{
    platform::Module module = platform::Loaded(sibling.Module);
    return module ? reinterpret_cast<Fn>(platform::Ordinal(module, sibling.Ordinal)) : nullptr;
}

// The function behind the export, or null while its module is not loaded; kept once found.
template <const auto& Export>
auto Bound()
{
    static auto function = Resolve(Export);
    if (!function)
        function = Resolve(Export);
    return function;
}

#define BOUND(name) Bound<name##Export>()
