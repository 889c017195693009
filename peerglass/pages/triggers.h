#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeTriggers : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
