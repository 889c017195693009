#pragma once
// The value forms every page writes, so that all pages look alike. Numbers are written as
// digits of their own, so the stream's formatting state plays no part.
#include <cstdint>
#include <string>
#include "frame/forgekit.h"
#include "page_line.h"
#include "peerglass/debug_mode.h"

// Fixed notation with six decimals, as "%f" writes it; a float is widened to double first.
void WriteFloat(PageText& text, double value);
void WriteSigned(PageText& text, int32_t value);
void WriteUnsigned(PageText& text, uint32_t value);
// The stream's own float form: six significant digits, trailing zeros dropped.
void WriteStreamFloat(PageText& text, float value);
// Eight upper-case hexadecimal digits, zero-padded; the "0x" before it is the caller's.
void WritePointer(PageText& text, const void* pointer);
// "0x", the pointer, " (", the object's class name, ")"; or "null".
void WriteReference(PageText& text, const void* object);
// "0x", the pointer, " (", the car's name, ")"; or "null".
void WriteCarReference(PageText& text, const void* car);
// The narrow text widened through Forgekit, or "null" for a null text.
std::wstring NarrowToWide(const char* text);
// prefix, list name, " list count: ", the header's second word, "/", its first word, "\n".
void WriteListCount(PageText& text, const wchar_t* prefix, const wchar_t* listName, const void* header);
// Ten list-count lines for a block of ten 16-byte list headers; UseLegacyNames picks the names.
void WriteEntityListCounts(PageText& text, const wchar_t* prefix, const void* block);

// The label, the value, "\n".
void WriteFloatLine(PageText& text, const wchar_t* label, float value);

// The same forms appended to a line builder, for pages that build their text on one, and
// whole lines of the other kinds: the label, the value, "\n"; three float lines, X, Y, Z.
void WritePointer(page_text::Line& line, const void* pointer);
void WriteReference(page_text::Line& line, const void* object);
void WriteCarReference(page_text::Line& line, const void* car);
void WriteListCount(page_text::Line& line, const wchar_t* prefix, const wchar_t* listName, const void* header);
void WriteEntityListCounts(page_text::Line& line, const wchar_t* prefix, const void* block);
void WriteFloatLine(page_text::Line& line, const wchar_t* label, float value);
void WriteSignedLine(page_text::Line& line, const wchar_t* label, int32_t value);
void WriteUnsignedLine(page_text::Line& line, const wchar_t* label, uint32_t value);
void WriteYesNoLine(page_text::Line& line, const wchar_t* label, bool flag);
void WriteVectorLines(page_text::Line& line, const wchar_t* const labels[3], const Vector3& value);
