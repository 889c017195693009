#pragma once
#include "peerglass/debug_mode.h"

// The camera manager's 32 camera slots, the active camera marked.
class CDebugModeCams : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
