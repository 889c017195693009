#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeCams : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
