#pragma once
// The built-in pages in display order, each with the setting that includes it.
#include <span>
#include "peerglass/debug_mode.h"

struct BuiltInPage {
    const wchar_t* Setting;
    CDebugMode* (*Construct)(void* memory);
};

std::span<const BuiltInPage> BuiltInPages();
