#pragma once
#include "peerglass/debug_mode.h"

class CDebugModePosition : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
