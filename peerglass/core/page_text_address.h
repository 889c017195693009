#pragma once
// A host address written straight into a page's text, "0x" and eight upper-case hexadecimal
// digits, zero-padded, in one write with no formatting call.
#include <cstdint>
#include "frame/host.h"
#include "peerglass/debug_mode.h"

namespace page_text {

inline void WriteAddress(PageText& text, const void* pointer)
{
    constexpr wchar_t Digits[] = L"0123456789ABCDEF";
    wchar_t chars[10] = {L'0', L'x'};
    uint32_t address = host::Address(pointer);
    for (int i = 9; i >= 2; --i, address >>= 4)
        chars[i] = Digits[address & 0xF];
    text.write(chars, 10);
}

} // namespace page_text
