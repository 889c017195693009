/*
 * Gives the entity-list page its list and labels; count and lookup pass the same header offset, so
 * an index below the count refers to the same list.
 */
#include "dyna_phys.h"

namespace {

constexpr uint32_t DynaPhysList = 48; // the list's header in the entity-list block

} // namespace

const wchar_t* CDebugModeDynaPhys::GetName()
{
    return L"dyna phys";
}

uint32_t CDebugModeDynaPhys::GetEntityCount(const void* block)
{
    return ListCount(block, DynaPhysList);
}

void* CDebugModeDynaPhys::GetEntity(const void* block, uint32_t index)
{
    return ListEntity(block, DynaPhysList, index);
}

std::wstring CDebugModeDynaPhys::GetEntityLabel(void* entity)
{
    return KeyLabel(entity);
}
