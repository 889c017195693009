#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeMemory : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
