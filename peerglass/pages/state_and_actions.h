#pragma once
#include "peerglass/debug_mode.h"

// The player character's simulation flag, AI state, and the actions of its current and next
// action sequencers.
class CDebugModeStateAndActions : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
