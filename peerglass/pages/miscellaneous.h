#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeMiscellaneous : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
