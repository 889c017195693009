#pragma once
// A line buffer of 2048 wide characters. Texts go in through the frame's bounded string
// functions: an overflow cuts the text after 2047 characters, is reported through the
// module's reporter and gives false.
#include <cstddef>

struct TextBuffer {
    static constexpr size_t Capacity = 2048;

    bool Copy(const wchar_t* source);
    bool CopyNarrow(const char* source);
    bool Append(const wchar_t* source);
    // The standard wide formatted print into the buffer. Formats take wide texts as %ls (the
    // one spelling both targets read the same way); narrow texts are widened first.
    bool Format(const wchar_t* format, ...);

    wchar_t Text[Capacity] = {};
};
