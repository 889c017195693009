#pragma once
#include "peerglass/debug_mode.h"

class CDebugModeRoadSegments : public CDebugMode {
public:
    const wchar_t* GetName() override;
};
