#pragma once
// A page's text built on the stack and handed to the stream in one operation: each stream
// operation costs about as much as formatting a number, so a line of label, value and "\n"
// goes out as one piece. The buffer goes to the stream when it is full, on Write and when the
// builder ends, so a page may return from anywhere.
#include <cstddef>
#include <cstdint>
#include "peerglass/debug_mode.h"

namespace page_text {

// "%g" of a float widened, in its plain forms (from 1e-4 to below 1e6, and zero), into the
// buffer; the length written, or 0 for a value only the formatted print writes exactly.
constexpr size_t PlainGeneralRoom = 16;
size_t PlainGeneral(float value, wchar_t (&digits)[PlainGeneralRoom]);

class Line {
public:
    explicit Line(PageText& text) : text_(text) { }
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Text as it stands; a field width set on the stream is honoured as the stream would.
    Line& Append(const wchar_t* piece);
    Line& Append(const wchar_t* piece, size_t length);
    // Decimal digits, a '-' before a negative value.
    Line& Decimal(uint32_t magnitude, bool negative = false);
    Line& Signed(int32_t value);
    // Fixed notation with six decimals, as "%f" writes it; a float as "%f" writes it widened.
    Line& Fixed(double value);
    Line& Fixed(float value);
    // The stream's own float form, as it writes a float with its defaults ("%g" of the float
    // widened: six significant digits, trailing zeros dropped); with other settings on the
    // stream, the stream writes it.
    Line& General(float value);
    // Eight upper-case hexadecimal digits, zero-padded, as "%08X" writes them.
    Line& Hex8(uint32_t value);
    // Forgekit's wide copy of a narrow text, freed after appending.
    Line& Widened(const char* narrow);
    // The same, or "null" for a null text.
    Line& Narrow(const char* narrow);
    // Hands what is built to the stream.
    void Write();
    // The same, then the stream itself, for a writer of its own to continue the text.
    PageText& Stream();

private:
    static constexpr size_t Capacity = 1024;

    Line& Put(const wchar_t* piece, size_t length);
    Line& Streamed(float value);
    Line& Digits(uint64_t value, int minimum);

    PageText& text_;
    size_t used_ = 0;
    wchar_t buffer_[Capacity];
};

// Runs form on a line builder of the text's own and writes what it built.
template <typename Form>
void WriteLines(PageText& text, Form&& form)
{
    Line line(text);
    form(line);
    line.Write();
}

} // namespace page_text
