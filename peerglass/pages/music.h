#pragma once
#include <cstdint>
#include "peerglass/debug_mode.h"

class CDebugModeMusic : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};

class PageWriter;

// Appends samples / rate seconds as minutes and seconds, "4:05".
PageWriter& FormatPlayTime(PageWriter& out, uint32_t samples, uint32_t rate);
