#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeCarMatrix : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
