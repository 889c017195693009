/*
 * Declares the page that names the interiors and loaded regions.
 */
#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeRegions : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
