#include "host_types.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>
#include "arena.h"
#include "frame/callconv.h"

namespace world {

namespace {

struct TypeDescriptor {
    const void* TypeInfoTable;   // 0x00
    const void* Spare;           // 0x04
    char Name[1];                // 0x08
};
static_assert(offsetof(TypeDescriptor, Name) == 0x08);

struct BaseClassDescriptor {
    const TypeDescriptor* Type;  // 0x00
    uint32_t ContainedBases;     // 0x04
    int32_t MemberDisplacement;  // 0x08
    int32_t VtableDisplacement;  // 0x0C
    int32_t DisplacementInVtable;  // 0x10
    uint32_t Attributes;         // 0x14
    const void* Hierarchy;       // 0x18
};
static_assert(offsetof(BaseClassDescriptor, Hierarchy) == 0x18);

struct ClassHierarchyDescriptor {
    uint32_t Signature;          // 0x00
    uint32_t Attributes;         // 0x04
    uint32_t BaseCount;          // 0x08
    const BaseClassDescriptor* const* Bases;  // 0x0C
};
static_assert(offsetof(ClassHierarchyDescriptor, Bases) == 0x0C);

struct CompleteObjectLocator {
    uint32_t Signature;          // 0x00
    uint32_t Offset;             // 0x04
    uint32_t ConstructorOffset;  // 0x08
    const TypeDescriptor* Type;  // 0x0C
    const ClassHierarchyDescriptor* Hierarchy;  // 0x10
};
static_assert(offsetof(CompleteObjectLocator, Type) == 0x0C);

// A class's table in memory: the locator word, then the slots.
struct HostTableBlock {
    const CompleteObjectLocator* Locator;   // 0x00
    void* Slots[HostTableSlots];            // 0x04
};
static_assert(offsetof(HostTableBlock, Slots) == 0x04);

std::map<std::pair<std::string, std::vector<std::pair<int, void*>>>, void**>& Tables()
{
    static auto* tables = new std::map<std::pair<std::string, std::vector<std::pair<int, void*>>>, void**>;
    return *tables;
}

std::map<std::string, const ClassHierarchyDescriptor*>& Hierarchies()
{
    static auto* hierarchies = new std::map<std::string, const ClassHierarchyDescriptor*>;
    return *hierarchies;
}

[[noreturn]] void Unimplemented(const void* object, int slot)
{
    const auto* table = *static_cast<void* const* const*>(object);
    const auto* block = reinterpret_cast<const HostTableBlock*>(reinterpret_cast<const char*>(table) - 4);
    std::fprintf(stderr, "testbed: virtual slot %d of host class %s is not part of the testbed's host\n", slot,
                 block->Locator->Type->Name);
    std::abort();
}

template <int Slot>
void ZB_MEMBER UnimplementedSlot(void* object)
{
    Unimplemented(object, Slot);
}

template <int... Slot>
constexpr std::array<void*, sizeof...(Slot)> UnimplementedSlots(std::integer_sequence<int, Slot...>)
{
    return {reinterpret_cast<void*>(&UnimplementedSlot<Slot>)...};
}

// What the host's type descriptors point at first: the table of its type-information class.
void* typeInfoTable[HostTableSlots];

bool IsIdentifier(const std::string& part)
{
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0])))
        return false;
    for (char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

using Allocator = void* (*)(uint32_t size);

void* FromArena(uint32_t size)
{
    return TheArena().Allocate(size);
}

// Zeroed memory that outlives every world.
void* Permanent(uint32_t size)
{
    return std::calloc(1, size);
}

// The class first, then its bases (HostClassBases), each at the start of the object.
const ClassHierarchyDescriptor* MakeHierarchy(const std::string& decoratedName, Allocator allocate,
                                              const std::vector<const BaseClassDescriptor*>& inherited = {})
{
    auto* type = static_cast<TypeDescriptor*>(allocate(static_cast<uint32_t>(sizeof(TypeDescriptor) + decoratedName.size())));
    type->TypeInfoTable = typeInfoTable;
    std::memcpy(type->Name, decoratedName.c_str(), decoratedName.size() + 1);
    const uint32_t count = static_cast<uint32_t>(1 + inherited.size());
    auto* base = static_cast<BaseClassDescriptor*>(allocate(sizeof(BaseClassDescriptor)));
    auto* bases = static_cast<const BaseClassDescriptor**>(allocate(count * sizeof(void*)));
    auto* hierarchy = static_cast<ClassHierarchyDescriptor*>(allocate(sizeof(ClassHierarchyDescriptor)));
    *base = {type, count - 1, 0, -1, 0, 0, hierarchy};
    bases[0] = base;
    std::copy(inherited.begin(), inherited.end(), bases + 1);
    *hierarchy = {0, 0, count, bases};
    return hierarchy;
}

const ClassHierarchyDescriptor* Hierarchy(const std::string& decoratedName)
{
    if (const ClassHierarchyDescriptor* known = Hierarchies()[decoratedName])
        return known;
    std::vector<const BaseClassDescriptor*> inherited;
    for (const std::string& base : HostClassBases(decoratedName))
        inherited.push_back(Hierarchy(base)->Bases[0]);
    const ClassHierarchyDescriptor* made = MakeHierarchy(decoratedName, &FromArena, inherited);
    Hierarchies()[decoratedName] = made;
    return made;
}

void** MakeTable(const ClassHierarchyDescriptor* hierarchy, std::initializer_list<SlotFunction> implemented,
                 Allocator allocate)
{
    auto* locator = static_cast<CompleteObjectLocator*>(allocate(sizeof(CompleteObjectLocator)));
    *locator = {0, 0, 0, hierarchy->Bases[0]->Type, hierarchy};
    auto* block = static_cast<HostTableBlock*>(allocate(sizeof(HostTableBlock)));
    block->Locator = locator;
    static const auto unimplemented = UnimplementedSlots(std::make_integer_sequence<int, HostTableSlots>());
    for (int i = 0; i < HostTableSlots; ++i)
        block->Slots[i] = unimplemented[i];
    for (const SlotFunction& function : implemented)
        block->Slots[function.slot] = function.function;
    return block->Slots;
}

} // namespace

std::string DecorateClassName(const std::string& name)
{
    if (name.rfind(".?AV", 0) == 0 || name.rfind(".?AU", 0) == 0)
        return name.size() > 6 && name.compare(name.size() - 2, 2, "@@") == 0 ? name : "";
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t end = name.find("::", start);
        parts.push_back(name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!IsIdentifier(parts.back()))
            return "";
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    std::string decorated = ".?AV";
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        decorated += *part + "@";
    return decorated + "@";
}

void** HostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented)
{
    std::vector<std::pair<int, void*>> slots;
    for (const SlotFunction& function : implemented)
        slots.emplace_back(function.slot, function.function);
    void**& table = Tables()[{decoratedName, slots}];
    if (table)
        return table;
    table = MakeTable(Hierarchy(decoratedName), implemented, &FromArena);
    return table;
}

const void* HostType(const std::string& decoratedName)
{
    return Hierarchy(decoratedName)->Bases[0]->Type;
}

// The host's run-time cast: the object's complete object, then the base of the wanted class in
// its hierarchy, matched by decorated name as the host's compiler matches type descriptors.
// The testbed's host has no virtual bases; a class of another module that reaches the wanted
// class through one is not cast.
void* HostDynamicCast(void* object, int32_t tableOffset, const void* targetType)
{
    char* withTable = static_cast<char*>(object) + tableOffset;
    const auto* slots = *reinterpret_cast<const char* const*>(withTable);
    const auto* block = reinterpret_cast<const HostTableBlock*>(slots - offsetof(HostTableBlock, Slots));
    const CompleteObjectLocator* locator = block->Locator;
    const char* wanted = static_cast<const TypeDescriptor*>(targetType)->Name;
    const ClassHierarchyDescriptor* hierarchy = locator->Hierarchy;
    for (uint32_t i = 0; i < hierarchy->BaseCount; ++i) {
        const BaseClassDescriptor* base = hierarchy->Bases[i];
        if (std::strcmp(base->Type->Name, wanted) != 0)
            continue;
        if (base->VtableDisplacement >= 0)
            return nullptr;
        return withTable - locator->Offset + base->MemberDisplacement;
    }
    return nullptr;
}

void** PermanentHostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented)
{
    return MakeTable(MakeHierarchy(decoratedName, &Permanent), implemented, &Permanent);
}

void ClearHostTypes()
{
    Tables().clear();
    Hierarchies().clear();
    ForgetDeclaredHostClassBases();
}

} // namespace world
