#pragma once
// The host's run-time type information, as its compiler lays it out: the word before an
// object's virtual table points to the complete-object locator, which leads to the type
// descriptor (decorated name 8 bytes in) and to the class hierarchy with every base class.
#include <cstddef>
#include <cstdint>

namespace host_rtti {

struct TypeDescriptor {
    const void* TypeInfoTable; // 0x00
    const void* Spare;         // 0x04
    char Name[1];              // 0x08 decorated name, zero-terminated
};
static_assert(offsetof(TypeDescriptor, Name) == 0x08);

// Where a base lies in the complete object: MemberDisplacement in, or, for a virtual base
// (VbtableDisplacement not -1), through the virtual-base table whose pointer lies
// VbtableDisplacement in: its entry DisplacementInVbtable bytes in is added as well.
struct BaseClassDescriptor {
    const TypeDescriptor* Type;    // 0x00
    uint32_t ContainedBases;       // 0x04
    int32_t MemberDisplacement;    // 0x08
    int32_t VbtableDisplacement;   // 0x0C
    int32_t DisplacementInVbtable; // 0x10
    uint32_t Attributes;           // 0x14
    const void* Hierarchy;         // 0x18
};
static_assert(offsetof(BaseClassDescriptor, MemberDisplacement) == 0x08);
static_assert(offsetof(BaseClassDescriptor, VbtableDisplacement) == 0x0C);
static_assert(offsetof(BaseClassDescriptor, DisplacementInVbtable) == 0x10);

// Bases[0] is the class itself.
struct ClassHierarchyDescriptor {
    uint32_t Signature;                      // 0x00
    uint32_t Attributes;                     // 0x04
    uint32_t BaseCount;                      // 0x08
    const BaseClassDescriptor* const* Bases; // 0x0C
};
static_assert(offsetof(ClassHierarchyDescriptor, BaseCount) == 0x08);
static_assert(offsetof(ClassHierarchyDescriptor, Bases) == 0x0C);

// Offset is where the table's subobject lies in the complete object.
struct CompleteObjectLocator {
    uint32_t Signature;                        // 0x00
    uint32_t Offset;                           // 0x04
    uint32_t ConstructorOffset;                // 0x08
    const TypeDescriptor* Type;                // 0x0C
    const ClassHierarchyDescriptor* Hierarchy; // 0x10
};
static_assert(offsetof(CompleteObjectLocator, Offset) == 0x04);
static_assert(offsetof(CompleteObjectLocator, Type) == 0x0C);
static_assert(offsetof(CompleteObjectLocator, Hierarchy) == 0x10);

constexpr uint32_t LocatorWord = 4; // the locator's address sits just before the table

// The locator of the object's table.
const CompleteObjectLocator* Locator(const void* object);

} // namespace host_rtti
