// A plug-in for the tests whose page is no C++ class but a plain table of seven functions, as
// a module built by another compiler lays out a page: its own destructor, name, text and world
// hooks, and Peerglass's base Draw and DrawWithFont, all bound by ordinal.
#include "frame/forgekit.h"
#include "frame/frame.h"
#include "frame/platform.h"
#include "peerglass/exports.h"
#include "probe_messages.h"

namespace {

struct PlainPage {
    void* const* Table;
    uint32_t Id;
};

PlainPageCalls calls;

template <typename Fn>
Fn Peerglass(unsigned ordinal)
{
    return reinterpret_cast<Fn>(platform::Ordinal(platform::Loaded(L"Peerglass.zorb"), ordinal));
}

void* ZB_MEMBER Destroy(PlainPage* page, unsigned flags)
{
    ++calls.Destroyed;
    calls.Flags = flags;
    Peerglass<decltype(&DebugModeDestruct)>(7)(reinterpret_cast<CDebugMode*>(page));
    if (flags & 1)
        SupportDelete(page);
    return page;
}

const wchar_t* ZB_MEMBER GetName(PlainPage*)
{
    return L"plain";
}

void ZB_MEMBER WriteText(PlainPage* page, PageText* text)
{
    Peerglass<decltype(&DebugModeWriteText)>(14)(reinterpret_cast<CDebugMode*>(page), text);
    *text << L"World A: " << calls.WorldA << L"\nWorld B: " << calls.WorldB << L"\n";
}

void ZB_MEMBER DrawWorldA(PlainPage*)
{
    ++calls.WorldA;
}

void ZB_MEMBER DrawWorldB(PlainPage*)
{
    ++calls.WorldB;
}

void* table[7];

void Register()
{
    table[0] = reinterpret_cast<void*>(&Destroy);
    table[1] = reinterpret_cast<void*>(&GetName);
    table[2] = reinterpret_cast<void*>(&WriteText);
    table[3] = Peerglass<void*>(18);
    table[4] = Peerglass<void*>(19);
    table[5] = reinterpret_cast<void*>(&DrawWorldA);
    table[6] = reinterpret_cast<void*>(&DrawWorldB);
    auto* page = static_cast<PlainPage*>(SupportNew(sizeof(PlainPage)));
    if (!page)
        return;
    *page = {table, 0};
    Peerglass<decltype(&RegisterDebugModeExport)>(15)(reinterpret_cast<CDebugMode*>(page));
}

} // namespace

int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0: frame::CopyDisplayName("Plain Page Probe"); return 0;
    case 47: Register(); return 1;
    case ProbePlainCallsMessage: *static_cast<PlainPageCalls*>(data) = calls; return 1;
    default: return 0;
    }
}
