// A plug-in for the tests whose page "value forms" writes one line of each value form on
// Peerglass's stream, as a page of our compiler does: the text a page of the game's compiler
// must give through Peerglass's page-text writers (tests/msabi/compiler_value_forms_probe.cpp).
#include <ostream>
#include "frame/frame.h"
#include "peerglass/debug_mode.h"
#include "peerglass/page_text_numbers.h"
#include "value_form_lines.h"

namespace {

struct FixedValue {
    double Value;
};

// A chain of stream operators hands on the stream as its base class; it is the page's text.
std::wostream& operator<<(std::wostream& text, FixedValue value)
{
    page_text::WriteFixed(static_cast<PageText&>(text), value.Value);
    return text;
}

struct StreamForms {
    static FixedValue Fixed(double value) { return {value}; }
    static std::wostream& LineBreak(std::wostream& text) { return std::endl(text); }
};

class CDebugModeValueForms : public CDebugMode {
public:
    const wchar_t* GetName() override { return L"value forms"; }

    void WriteText(PageText& text) override
    {
        CDebugMode::WriteText(text);
        WriteValueFormLines<StreamForms>(text);
    }
};

} // namespace

int HandleMessage(int message, void*)
{
    if (message == 0)
        frame::CopyDisplayName("Value Forms Probe");
    if (message != 47)
        return 0;
    RegisterDebugMode(new CDebugModeValueForms);
    return 1;
}
