#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeMusic : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
