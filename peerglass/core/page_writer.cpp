/*
 * Composes page text in a fixed buffer and passes it to the stream when a piece does not fit, when
 * Text is called or when the writer ends. Most forms format into a small local array and go
 * through Append, which keeps the pieces in order; Fixed formats directly into the buffer.
 */
#include "page_writer.h"
#include <cwchar>
#include "frame/forgekit.h"
#include "frame/host.h"

PageWriter& PageWriter::Wide(const wchar_t* text)
{
    return Append(text, std::wcslen(text));
}

PageWriter& PageWriter::Unsigned(uint32_t value)
{
    // Ten digits hold the largest value, 4294967295. They are filled from the right, and the do
    // loop runs once even for 0.
    wchar_t digits[10];
    size_t first = 10;
    do {
        digits[--first] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value);
    return Append(digits + first, 10 - first);
}

PageWriter& PageWriter::Signed(int32_t value)
{
    if (value >= 0)
        return Unsigned(static_cast<uint32_t>(value));
    // Negating as unsigned keeps the lowest value in range: -2147483648 becomes 2147483648.
    return Append(L"-", 1).Unsigned(0u - static_cast<uint32_t>(value));
}

PageWriter& PageWriter::Fixed(double value)
{
    // With 512 characters in all, this flushes once more than 184 are in use.
    if (Capacity - length_ < FixedRoom)
        Flush();
    const int count = std::swprintf(chars_ + length_, Capacity - length_, L"%f", value);
    if (count > 0)
        length_ += static_cast<size_t>(count);
    return *this;
}

PageWriter& PageWriter::Address(const void* pointer)
{
    constexpr wchar_t Digits[] = L"0123456789ABCDEF";
    wchar_t chars[10] = {L'0', L'x'};
    uint32_t address = host::Address(pointer);
    for (size_t i = 9; i >= 2; --i, address >>= 4)
        chars[i] = Digits[address & 0xF];
    return Append(chars, 10);
}

PageWriter& PageWriter::Narrow(const char* narrow)
{
    if (!narrow)
        return *this << L"null";
    wchar_t* wide = WidenText(narrow);
    Wide(wide);
    SupportDeleteArray(wide);
    return *this;
}

PageText& PageWriter::Text()
{
    Flush();
    return text_;
}

PageWriter& PageWriter::Append(const wchar_t* chars, size_t count)
{
    if (Capacity - length_ < count) {
        Flush();
        // The flush above has already sent the earlier text, so writing past the buffer keeps the
        // order.
        if (count > Capacity) {
            text_.write(chars, static_cast<std::streamsize>(count));
            return *this;
        }
    }
    std::wmemcpy(chars_ + length_, chars, count);
    length_ += count;
    return *this;
}

void PageWriter::Flush()
{
    if (length_)
        text_.write(chars_, static_cast<std::streamsize>(length_));
    length_ = 0;
}
