#pragma once
// Bounded string functions: capacities in characters, terminator included. On overflow the
// text is cut after capacity - 1 characters, the failure is reported and false returned.
#include <cstddef>

bool CheckedCopy(wchar_t* destination, const wchar_t* source, size_t capacity);
bool CheckedAppend(wchar_t* destination, const wchar_t* source, size_t capacity);
bool CheckedCopyNarrow(wchar_t* destination, const char* source, size_t capacity);
bool CheckedAppendNarrow(wchar_t* destination, const char* source, size_t capacity);
