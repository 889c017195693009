/*
 * Fills one fixed array through bounded writers, each given the full Capacity and answering
 * whether the text went in.
 */
#include "text_buffer.h"
#include <cstdarg>
#include <cwchar>
#include "frame/checked_string.h"

bool TextBuffer::Copy(const wchar_t* source)
{
    return CheckedCopy(Text, source, Capacity);
}

bool TextBuffer::CopyNarrow(const char* source)
{
    return CheckedCopyNarrow(Text, source, Capacity);
}

bool TextBuffer::Append(const wchar_t* source)
{
    return CheckedAppend(Text, source, Capacity);
}

bool TextBuffer::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vswprintf(Text, Capacity, format, arguments);
    va_end(arguments);
    // An overflowing vswprintf returns a negative count and may leave no terminator, so the last
    // character is forced to zero.
    Text[Capacity - 1] = 0;
    return written >= 0;
}
