#pragma once
#include <cstdint>
#include "core/page_line.h"
#include "peerglass/debug_mode.h"

class CDebugModeMemory : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};

// A byte count in bytes, KiB, MiB or GiB, the count itself in parentheses past 1023.
void WriteByteSize(page_text::Line& line, uint32_t bytes);
