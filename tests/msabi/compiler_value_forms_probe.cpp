// A plug-in for the tests built by the game's compiler whose page "value forms" writes one line
// of each value form through the stream operators of sdk/peerglass_page.h, that is Peerglass's
// page-text writers: the same lines as the page of our compiler in
// tests/modules/value_forms_probe.cpp.
#include "msabi/frame.h"
#include "peerglass_page.h"
#include "value_form_lines.h"

namespace {

struct HeaderForms {
    static PageFixed Fixed(double value) { return PageFixed(value); }
    static PageText& LineBreak(PageText& text) { return PageLineBreak(text); }
};

class CDebugModeValueForms : public CDebugMode {
public:
    static void* operator new(size_t size) noexcept { return SupportNew(static_cast<uint32_t>(size)); }
    static void operator delete(void* block) noexcept { SupportDelete(block); }

    const wchar_t* GetName() override { return L"value forms"; }

    void WriteText(PageText& text) override
    {
        CDebugMode::WriteText(text);
        WriteValueFormLines<HeaderForms>(text);
    }
};

} // namespace

int HandleMessage(int message, void*)
{
    if (message == 0)
        CopyDisplayName("Compiler Value Forms Probe");
    if (message != 47)
        return 0;
    CDebugModeValueForms* page = new CDebugModeValueForms;
    if (!page)
        return 0;
    RegisterDebugMode(page);
    return 1;
}
