#pragma once
#include "entities.h"

// Labels the dynamic physics entities (cars, characters, breakable props) with their names.
class CDebugModeDynaPhys : public CDebugModeEntities {
public:
    const wchar_t* GetName() override;
    uint32_t GetEntityCount(const void* block) override;
    void* GetEntity(const void* block, uint32_t index) override;
    std::wstring GetEntityLabel(void* entity) override;
};
