#pragma once
#include "peerglass/debug_mode.h"

// The object the cameras follow, asked through its own virtual functions.
class CDebugModeCamTarget : public CDebugMode {
public:
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;
};
