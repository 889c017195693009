#pragma once
#include "peerglass/debug_mode.h"

// Where the player character stands and what it touches.
class CDebugModePosition : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
