// The writing functions a page of another compiler calls on the PageText it is given, exported
// by name with C linkage (sdk/peerglass_page.h wraps them in stream operators). Each writes
// what a page of Peerglass's compiler gets from the same stream operation, or from the page
// form it names, so both kinds of page show the same characters.
#include "frame/contained.h"
#include "page_line.h"
#include "peerglass/exports.h"
#include "peerglass/page_text_numbers.h"

namespace {

// A null text shows as "null", as the built-in pages show a missing name, rather than
// leaving the stream broken for the rest of the page.
template <typename Work>
void Write(PageText* text, Work&& work)
{
    if (text)
        frame::Contained([&] { work(*text); });
}

} // namespace

extern "C" {

void PageTextWriteWide(PageText* text, const wchar_t* piece)
{
    Write(text, [&](PageText& out) { out << (piece ? piece : L"null"); });
}

// Narrow text is the game's: widened through Forgekit, as the built-in pages widen names.
void PageTextWriteNarrow(PageText* text, const char* piece)
{
    Write(text, [&](PageText& out) { page_text::WriteLines(out, [&](page_text::Line& line) { line.Narrow(piece); }); });
}

void PageTextWriteSigned(PageText* text, int32_t value)
{
    Write(text, [&](PageText& out) { out << value; });
}

void PageTextWriteUnsigned(PageText* text, uint32_t value)
{
    Write(text, [&](PageText& out) { out << value; });
}

void PageTextWriteFloat(PageText* text, float value)
{
    Write(text, [&](PageText& out) { out << value; });
}

void PageTextWriteDouble(PageText* text, double value)
{
    Write(text, [&](PageText& out) { out << value; });
}

void PageTextWriteFixed(PageText* text, double value)
{
    Write(text, [&](PageText& out) { page_text::WriteFixed(out, value); });
}

void PageTextWriteLineBreak(PageText* text)
{
    Write(text, [&](PageText& out) { out << L'\n'; });
}

} // extern "C"
