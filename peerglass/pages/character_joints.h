#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeCharacterJoints : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
