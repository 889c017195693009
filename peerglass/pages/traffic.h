/*
 * Declares the traffic page, which overrides only name and text.
 */
#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeTraffic : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
