#include "name_keys.h"
#include <cwchar>
#include "frame/siblings.h"
#include "page_line.h"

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
        return L"";
    wchar_t* wide = WidenText(name);
    std::wstring text = wide;
    SupportDeleteArray(wide);
    return text;
}

std::wstring KeyHexText(const NameKey& key)
{
    wchar_t digits[20];
    std::swprintf(digits, 20, L"0x%X%08X", key.High, key.Low);
    return digits;
}

void CopyKeyName(TextBuffer& buffer, const NameKey* key)
{
    if (const char* name = LexicantName(key)) {
        buffer.CopyNarrow(name);
        return;
    }
    buffer.Copy(KeyHexText(*key).c_str());
}
