#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeCarJoints : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
