#pragma once
#include <cstdint>
#include <string>
#include "peerglass/debug_mode.h"

class CDebugModeMusic : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};

// samples / rate seconds as minutes and seconds, "4:05".
std::wstring FormatPlayTime(uint32_t samples, uint32_t rate);
