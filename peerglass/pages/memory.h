#pragma once
#include <cstdint>
#include <string>
#include "peerglass/debug_mode.h"

class CDebugModeMemory : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};

// A byte count in bytes, KiB, MiB or GiB, the count itself in parentheses past 1023.
std::wstring FormatByteSize(uint64_t bytes);
