/*
 * Reads an object's run-time type data to turn a host action pointer into one to its CActionDebug
 * part. The locator gives the complete object and its bases, and the matching base's displacements
 * give the address.
 */
#include "action_debug_cast.h"
#include <cstring>
#include "frame/host.h"
#include "host_rtti.h"

namespace {

using host_rtti::BaseClassDescriptor;
using host_rtti::ClassHierarchyDescriptor;

// Decorated names without their first four characters: ".?AV" for a class and ".?AU" for a
// struct name the same type whichever way a module declared it.
constexpr size_t TagLength = 4;
constexpr const char* SourceName = "CAction3@@";
constexpr const char* TargetName = "CActionDebug@@";

bool Names(const host_rtti::TypeDescriptor* type, const char* name)
{
    // The fourth character is tested so that the comparison never starts beyond the terminator of
    // a bare ".?A".
    return std::strncmp(type->Name, ".?A", 3) == 0 && type->Name[3] != 0
        && std::strcmp(type->Name + TagLength, name) == 0;
}

const BaseClassDescriptor* FindBase(const ClassHierarchyDescriptor* hierarchy, const char* name)
{
    for (uint32_t i = 0; i < hierarchy->BaseCount; ++i)
        if (Names(hierarchy->Bases[i]->Type, name))
            return hierarchy->Bases[i];
    return nullptr;
}

char* BaseAddress(char* complete, const BaseClassDescriptor* base)
{
    int32_t offset = base->MemberDisplacement;
    // Negative means a base at a fixed offset. A virtual base goes through its table: member 0,
    // table pointer at 4 and entry 12 give 0 + 4 + 12 = 16.
    if (base->VbtableDisplacement >= 0) {
        const auto* vbtable
            = host::Read<const unsigned char*>(complete, static_cast<uint32_t>(base->VbtableDisplacement));
        offset += base->VbtableDisplacement
            + host::Read<int32_t>(vbtable, static_cast<uint32_t>(base->DisplacementInVbtable));
    }
    return complete + offset;
}

} // namespace

CActionDebug* AsActionDebug(void* action)
{
    const host_rtti::CompleteObjectLocator* locator = host_rtti::Locator(action);
    const BaseClassDescriptor* target = FindBase(locator->Hierarchy, TargetName);
    if (!target || !FindBase(locator->Hierarchy, SourceName))
        return nullptr;
    // Displacements count from the complete object, so a pointer to a part at offset 8 first goes
    // back 8 bytes.
    char* complete = static_cast<char*>(action) - locator->Offset;
    return reinterpret_cast<CActionDebug*>(BaseAddress(complete, target));
}
