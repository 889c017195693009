#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeStaticPhys : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
