#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeCamTarget : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
