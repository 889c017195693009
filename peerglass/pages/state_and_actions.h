#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeStateAndActions : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
