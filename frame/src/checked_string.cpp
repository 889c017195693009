/*
 * Copies and appends wide or narrow text into fixed wchar_t buffers, with capacities counted in
 * characters, terminator included. The four public functions pick a template instance; Copy and
 * Append first ask the shared reporter whether it has failed and then leave the buffer untouched.
 * Text that doesn't fit is reported there and gives false.
 */
#include "frame/checked_string.h"
#include "frame/frame.h"

namespace {

const char* const TooShort = "An attempt was made to copy a string into a buffer too short to hold the string.";

wchar_t Widen(char c)
{
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would be
    // extended to a negative value.
    return static_cast<wchar_t>(static_cast<unsigned char>(c));
}

wchar_t Widen(wchar_t c)
{
    return c;
}

bool Fail()
{
    ReportFailure(&frame::Reporter(), TooShort);
    return false;
}

// Writes source from destination[start] on; the destination holds capacity characters.
template <typename Char>
bool WriteFrom(wchar_t* destination, size_t start, const Char* source, size_t capacity)
{
    // With capacity 4, "abc" fits with its zero, while "abcd" fills all four places, then loses
    // its d to the terminator below and fails. Capacity must be at least 1.
    const size_t room = capacity - start;
    for (size_t i = 0; i < room; ++i) {
        destination[start + i] = Widen(source[i]);
        if (source[i] == 0)
            return true;
    }
    destination[capacity - 1] = 0;
    return Fail();
}

template <typename Char>
bool Copy(wchar_t* destination, const Char* source, size_t capacity)
{
    if (ReporterFailed(&frame::Reporter()))
        return false;
    return WriteFrom(destination, 0, source, capacity);
}

template <typename Char>
bool Append(wchar_t* destination, const Char* source, size_t capacity)
{
    if (ReporterFailed(&frame::Reporter()))
        return false;
    size_t end = 0;
    // The bound is tested before the read, so a buffer without a terminator is not read past its
    // end.
    while (end < capacity && destination[end] != 0)
        ++end;
    if (end == capacity)
        return Fail();
    return WriteFrom(destination, end, source, capacity);
}

} // namespace

bool CheckedCopy(wchar_t* destination, const wchar_t* source, size_t capacity)
{
    return Copy(destination, source, capacity);
}

bool CheckedAppend(wchar_t* destination, const wchar_t* source, size_t capacity)
{
    return Append(destination, source, capacity);
}

bool CheckedCopyNarrow(wchar_t* destination, const char* source, size_t capacity)
{
    return Copy(destination, source, capacity);
}

bool CheckedAppendNarrow(wchar_t* destination, const char* source, size_t capacity)
{
    return Append(destination, source, capacity);
}
