#pragma once
#include "entities.h"

// Labels the road segments with their segment and road names, and outlines every road segment
// of the loaded regions with an arrow along it.
class CDebugModeRoadSegments : public CDebugModeEntities {
public:
    const wchar_t* GetName() override;
    void DrawWorldB() override;
    uint32_t GetEntityCount(const void* block) override;
    void* GetEntity(const void* block, uint32_t index) override;
    std::wstring GetEntityLabel(void* entity) override;
};
