#pragma once
// Name keys shown as text: Lexicant's name for a key, or the key itself in hexadecimal.
#include <string>
#include "frame/forgekit.h"
#include "page_line.h"
#include "peerglass/debug_mode.h"
#include "text_buffer.h"

// Appends Lexicant's name for the key as it comes; nothing when Lexicant knows none.
void WriteKeyName(PageText& text, const NameKey* key);
void WriteKeyName(page_text::Line& line, const NameKey* key);
// Lexicant's name for the key, widened; empty when Lexicant knows none.
std::wstring KeyNameText(const NameKey* key);
// Appends Lexicant's name for the key, widened; nothing when Lexicant knows none.
void AppendKeyName(std::wstring& text, const NameKey* key);
// Lexicant's name copied into the buffer, or the key in hexadecimal when there is none: "0x%X%08X",
// the high word without leading zeros, the low word as eight digits.
void CopyKeyName(TextBuffer& buffer, const NameKey* key);
// The same into a line buffer of the same size that need not be cleared first.
void CopyKeyName(wchar_t (&buffer)[TextBuffer::Capacity], const NameKey* key);
