/*
 * Supplies one list of an entity-list block by count and index, both through the same header
 * offset, and labels each entity by its key.
 */
#include "static_phys.h"

namespace {

constexpr uint32_t StaticPhysList = 16; // the list's header in the entity-list block

} // namespace

const wchar_t* CDebugModeStaticPhys::GetName()
{
    return L"static phys";
}

uint32_t CDebugModeStaticPhys::GetEntityCount(const void* block)
{
    return ListCount(block, StaticPhysList);
}

void* CDebugModeStaticPhys::GetEntity(const void* block, uint32_t index)
{
    return ListEntity(block, StaticPhysList, index);
}

std::wstring CDebugModeStaticPhys::GetEntityLabel(void* entity)
{
    return KeyLabel(entity);
}
