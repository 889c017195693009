#pragma once
// Class names of host objects, read from the host-style run-time type information: the word
// before an object's virtual table points to its complete-object locator, whose type
// descriptor holds the decorated name (".?AVName@@").
#include "page_line.h"
#include "peerglass/debug_mode.h"

const char* HostClassName(const void* object);
// Appends the decorated name as it stands, widened through Forgekit.
void WriteClassName(PageText& text, const void* object);
void WriteClassName(page_text::Line& line, const void* object);
