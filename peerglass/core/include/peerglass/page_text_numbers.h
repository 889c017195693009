#pragma once
// Numbers written straight into a page's text, as std::to_wstring writes them: the characters
// go from a buffer on the stack into the stream, with no string made per value.
#include <cstdint>
#include <cwchar>
#include "peerglass/debug_mode.h"

namespace page_text {

constexpr int DecimalRoom = 11;

// Decimal digits, a '-' before a negative value, written backwards to end at the end of the
// room; returns the first character.
inline wchar_t* DecimalDigits(wchar_t (&room)[DecimalRoom], uint32_t magnitude, bool negative)
{
    wchar_t* first = room + DecimalRoom;
    do {
        *--first = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        *--first = L'-';
    return first;
}

inline void WriteDecimal(PageText& text, uint32_t magnitude, bool negative = false)
{
    wchar_t digits[DecimalRoom];
    const wchar_t* first = DecimalDigits(digits, magnitude, negative);
    text.write(first, digits + DecimalRoom - first);
}

inline void WriteDecimalSigned(PageText& text, int32_t value)
{
    const bool negative = value < 0;
    WriteDecimal(text, negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value), negative);
}

// "%f": room for the largest double's 309 integer digits, sign, point and six decimals.
inline void WriteFixed(PageText& text, double value)
{
    wchar_t digits[328];
    const int length = std::swprintf(digits, 328, L"%f", value);
    if (length > 0)
        text.write(digits, length);
}

} // namespace page_text
