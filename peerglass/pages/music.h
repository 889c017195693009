#pragma once
#include <cstdint>
#include "peerglass/debug_mode.h"

class CDebugModeMusic : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};

namespace page_text {
class Line;
} // namespace page_text

// Appends samples / rate seconds as minutes and seconds, "4:05".
page_text::Line& FormatPlayTime(page_text::Line& out, uint32_t samples, uint32_t rate);
