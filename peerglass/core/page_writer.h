#pragma once
// A page's lines composed in a buffer on the stack and appended to the page's text in few
// large writes: text of many short pieces pays for the stream once per buffer, not once per
// piece. When a piece does not fit, what is composed so far goes first, so text of any length
// comes out whole and in order; the rest goes when the writer ends.
#include <cstddef>
#include <cstdint>
#include "peerglass/debug_mode.h"

class PageWriter {
public:
    explicit PageWriter(PageText& text) : text_(text) {}
    ~PageWriter() { Flush(); }
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // A literal's length is known where it is written; Wide takes any wide text.
    template <size_t N>
    PageWriter& operator<<(const wchar_t (&literal)[N])
    {
        return Append(literal, N - 1);
    }
    PageWriter& Wide(const wchar_t* text);
    PageWriter& Append(const wchar_t* chars, size_t count);
    // The value forms of a page's text: unsigned and signed decimal, "%f", "0x" and the
    // address as eight upper-case hexadecimal digits.
    PageWriter& Unsigned(uint32_t value);
    PageWriter& Signed(int32_t value);
    PageWriter& Fixed(double value);
    PageWriter& Address(const void* pointer);
    // Narrow text widened through Forgekit, whose copy is freed straight after; "null" for null.
    PageWriter& Narrow(const char* narrow);
    // The page's text with everything composed so far written to it, for writers of their own.
    PageText& Text();

private:
    static constexpr size_t Capacity = 512;
    // Room for "%f" of the largest double: 309 integer digits, sign, point, six decimals and the
    // terminator, with some to spare.
    static constexpr size_t FixedRoom = 328;

    void Flush();

    PageText& text_;
    wchar_t chars_[Capacity];
    size_t length_ = 0;
};
