#pragma once
#include "entities.h"

// Labels the static physics entities with their names.
class CDebugModeStaticPhys : public CDebugModeEntities {
public:
    const wchar_t* GetName() override;
    uint32_t GetEntityCount(const void* block) override;
    void* GetEntity(const void* block, uint32_t index) override;
    std::wstring GetEntityLabel(void* entity) override;
};
