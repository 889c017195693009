#include "page_line.h"
#include <cwchar>
#include <string_view>
#include "frame/forgekit.h"
#include "peerglass/page_text_numbers.h"

namespace page_text {

// The stream throws only when a page has asked it to; the builder's end lets nothing escape.
Line::~Line()
{
    try {
        Write();
    } catch (...) {
    }
}

Line& Line::Append(const wchar_t* piece)
{
    return Append(piece, std::wcslen(piece));
}

// Text goes through the stream's own insertion when a field width is set, so that it is padded
// and the width used up as the stream would.
Line& Line::Append(const wchar_t* piece, size_t length)
{
    if (text_.width() == 0)
        return Put(piece, length);
    Write();
    text_ << std::wstring_view(piece, length);
    return *this;
}

Line& Line::Decimal(uint32_t magnitude, bool negative)
{
    wchar_t digits[DecimalRoom];
    const wchar_t* first = DecimalDigits(digits, magnitude, negative);
    return Put(first, static_cast<size_t>(digits + DecimalRoom - first));
}

Line& Line::Signed(int32_t value)
{
    const bool negative = value < 0;
    return Decimal(negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), negative);
}

// "%f": room for the largest double's 309 integer digits, sign, point and six decimals.
Line& Line::Fixed(double value)
{
    wchar_t digits[328];
    const int length = std::swprintf(digits, 328, L"%f", value);
    return length > 0 ? Put(digits, static_cast<size_t>(length)) : *this;
}

Line& Line::Hex8(uint32_t value)
{
    wchar_t digits[8];
    for (int i = 7; i >= 0; --i, value >>= 4)
        digits[i] = L"0123456789ABCDEF"[value & 15];
    return Put(digits, 8);
}

Line& Line::Widened(const char* narrow)
{
    wchar_t* wide = WidenText(narrow);
    if (!wide)
        return *this;
    Append(wide);
    SupportDeleteArray(wide);
    return *this;
}

Line& Line::Narrow(const char* narrow)
{
    return narrow ? Widened(narrow) : Append(L"null");
}

void Line::Write()
{
    if (used_ == 0)
        return;
    text_.write(buffer_, static_cast<std::streamsize>(used_));
    used_ = 0;
}

// Numbers ignore the field width, as the stream's write does. A piece longer than the whole
// buffer goes straight to the stream after what is built.
Line& Line::Put(const wchar_t* piece, size_t length)
{
    if (used_ + length > Capacity)
        Write();
    if (length > Capacity) {
        text_.write(piece, static_cast<std::streamsize>(length));
        return *this;
    }
    std::wmemcpy(buffer_ + used_, piece, length);
    used_ += length;
    return *this;
}

} // namespace page_text
