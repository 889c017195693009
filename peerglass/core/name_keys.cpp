/*
 * Looks a key up with LexicantName and delivers the name to a page, a string or a fixed buffer. A
 * key without a name adds nothing to pages and strings; the buffer gets its hexadecimal form
 * instead.
 */
#include "name_keys.h"
#include <cwchar>
#include "frame/checked_string.h"
#include "frame/siblings.h"
#include "page_line.h"
#include "widened_text.h"

namespace {

constexpr size_t HexDigits = 20;

} // namespace

void WriteKeyName(PageText& text, const NameKey* key)
{
    page_text::WriteLines(text, [&](page_text::Line& line) { WriteKeyName(line, key); });
}

void WriteKeyName(page_text::Line& line, const NameKey* key)
{
    if (const char* name = LexicantName(key))
        line.Widened(name);
}

std::wstring KeyNameText(const NameKey* key)
{
    const char* name = LexicantName(key);
    if (!name)
        return {};
    return WidenedText(name).Text();
}

void AppendKeyName(std::wstring& text, const NameKey* key)
{
    const char* name = LexicantName(key);
    if (name)
        text += WidenedText(name).Text();
}

void CopyKeyName(TextBuffer& buffer, const NameKey* key)
{
    CopyKeyName(buffer.Text, key);
}

void CopyKeyName(wchar_t (&buffer)[TextBuffer::Capacity], const NameKey* key)
{
    if (const char* name = LexicantName(key)) {
        CheckedCopyNarrow(buffer, name, TextBuffer::Capacity);
        return;
    }
    // The longest form, "0x" with two words of eight digits, takes 18 characters and a terminator,
    // so it fits. High 1 and Low 0x2A give 0x10000002A.
    wchar_t digits[HexDigits];
    std::swprintf(digits, HexDigits, L"0x%X%08X", key->High, key->Low);
    CheckedCopy(buffer, digits, TextBuffer::Capacity);
}
