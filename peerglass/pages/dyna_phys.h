#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeDynaPhys : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
