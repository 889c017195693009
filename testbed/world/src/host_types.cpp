#include "host_types.h"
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
#include "world/world.h"

namespace world {

namespace {

struct TypeDescriptor {
    const void* TypeInfoTable; // 0x00
    const void* Spare;         // 0x04
    char Name[1];              // 0x08
};
static_assert(offsetof(TypeDescriptor, Name) == 0x08);

struct BaseClassDescriptor {
    const TypeDescriptor* Type;   // 0x00
    uint32_t ContainedBases;      // 0x04
    int32_t MemberDisplacement;   // 0x08
    int32_t VtableDisplacement;   // 0x0C
    int32_t DisplacementInVtable; // 0x10
    uint32_t Attributes;          // 0x14
    const void* Hierarchy;        // 0x18
};
static_assert(offsetof(BaseClassDescriptor, Hierarchy) == 0x18);

struct ClassHierarchyDescriptor {
    uint32_t Signature;                      // 0x00
    uint32_t Attributes;                     // 0x04
    uint32_t BaseCount;                      // 0x08
    const BaseClassDescriptor* const* Bases; // 0x0C
};
static_assert(offsetof(ClassHierarchyDescriptor, Bases) == 0x0C);

struct CompleteObjectLocator {
    uint32_t Signature;                        // 0x00
    uint32_t Offset;                           // 0x04
    uint32_t ConstructorOffset;                // 0x08
    const TypeDescriptor* Type;                // 0x0C
    const ClassHierarchyDescriptor* Hierarchy; // 0x10
};
static_assert(offsetof(CompleteObjectLocator, Type) == 0x0C);

// A class's table in memory: the locator word, then the slots.
struct HostTableBlock {
    const CompleteObjectLocator* Locator; // 0x00
    void* Slots[HostTableSlots];          // 0x04
};
static_assert(offsetof(HostTableBlock, Slots) == 0x04);

// Keyed by the class names joined with spaces and the slot and function pairs in the order given,
// so one class with different functions gets different tables. The map is allocated once and not
// deleted, so no destructor runs on it at exit.
std::map<std::pair<std::string, std::vector<std::pair<int, void*>>>, void**>& Tables()
{
    static auto* tables = new std::map<std::pair<std::string, std::vector<std::pair<int, void*>>>, void**>;
    return *tables;
}

// Keyed by the class and its bases in order; the same class with other bases gets another
// hierarchy.
std::map<std::vector<std::string>, const ClassHierarchyDescriptor*>& Hierarchies()
{
    static auto* hierarchies = new std::map<std::vector<std::string>, const ClassHierarchyDescriptor*>;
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

// A call through the table passes the object but not the slot number, so each slot needs its own
// function with the number compiled in.
template <int Slot>
void ZB_MEMBER UnimplementedSlot(void* object)
{
    Unimplemented(object, Slot);
}

// Expands 0, 1, 2 and so on into one function address each, so element i reports slot i.
template <int... Slot>
constexpr std::array<void*, sizeof...(Slot)> UnimplementedSlots(std::integer_sequence<int, Slot...>)
{
    return {reinterpret_cast<void*>(&UnimplementedSlot<Slot>)...};
}

// What the host's type descriptors point at first: the table of its type-information class.
void* typeInfoTable[HostTableSlots];

bool IsIdentifier(const std::string& part)
{
    // Refusing an empty part is what rejects "A::" and "::A". The casts keep characters above 127
    // from reaching the ctype functions as negative values, which is undefined.
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0])))
        return false;
    for (char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

using Allocator = void* (*)(uint32_t size);

// Has the same signature as Permanent, so the builders below can take either one as their
// Allocator.
void* FromArena(uint32_t size)
{
    return TheArena().Allocate(size);
}

// Zeroed memory that outlives every world.
void* Permanent(uint32_t size)
{
    return std::calloc(1, size);
}

const TypeDescriptor* MakeType(const std::string& decoratedName, Allocator allocate)
{
    auto* type
        = static_cast<TypeDescriptor*>(allocate(static_cast<uint32_t>(sizeof(TypeDescriptor) + decoratedName.size())));
    type->TypeInfoTable = typeInfoTable;
    std::memcpy(type->Name, decoratedName.c_str(), decoratedName.size() + 1);
    return type;
}

// The class itself first, then its bases from the nearest on; single inheritance, so every
// base lies at the object's start.
const ClassHierarchyDescriptor* MakeHierarchy(const std::vector<std::string>& classes, Allocator allocate)
{
    const auto count = static_cast<uint32_t>(classes.size());
    auto* bases = static_cast<const BaseClassDescriptor**>(allocate(count * sizeof(void*)));
    // Allocated before the entries, because each of them points back to it.
    auto* hierarchy = static_cast<ClassHierarchyDescriptor*>(allocate(sizeof(ClassHierarchyDescriptor)));
    // For a class C with bases B and A, count is 3 and ContainedBases comes out as 2, 1 and 0.
    // Each entry gets a type descriptor of its own, so one class can have several descriptors with
    // equal names.
    for (uint32_t i = 0; i < count; ++i) {
        auto* base = static_cast<BaseClassDescriptor*>(allocate(sizeof(BaseClassDescriptor)));
        *base = {MakeType(classes[i], allocate), count - 1 - i, 0, -1, 0, 0, hierarchy};
        bases[i] = base;
    }
    *hierarchy = {0, 0, count, bases};
    return hierarchy;
}

const ClassHierarchyDescriptor* Hierarchy(const std::string& decoratedName, const std::vector<std::string>& bases)
{
    std::vector<std::string> classes {decoratedName};
    classes.insert(classes.end(), bases.begin(), bases.end());
    const ClassHierarchyDescriptor*& known = Hierarchies()[classes];
    if (!known)
        known = MakeHierarchy(classes, &FromArena);
    return known;
}

void** MakeTable(
    const ClassHierarchyDescriptor* hierarchy, std::initializer_list<SlotFunction> implemented, Allocator allocate)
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
    // The prefix and the closing "@@" alone take six characters, so a longer text has at least one
    // character between them: ".?AVA@@", with seven, is returned unchanged.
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
    // Scopes are written from the innermost outwards: "Space::Name" splits into Space and Name and
    // becomes ".?AVName@Space@@".
    std::string decorated = ".?AV";
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        decorated += *part + "@";
    return decorated + "@";
}

void** HostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented)
{
    return DerivedHostTable(decoratedName, {}, implemented);
}

void** DerivedHostTable(const std::string& decoratedName, const std::vector<std::string>& bases,
    std::initializer_list<SlotFunction> implemented)
{
    std::vector<std::pair<int, void*>> slots;
    for (const SlotFunction& function : implemented)
        slots.emplace_back(function.slot, function.function);
    std::string classes = decoratedName;
    for (const std::string& base : bases)
        classes += " " + base;
    void**& table = Tables()[{classes, slots}];
    if (table)
        return table;
    table = MakeTable(Hierarchy(decoratedName, bases), implemented, &FromArena);
    return table;
}

// Forgekit's type functions ask for a class's descriptor by name on every frame of some pages,
// so the answers are kept by name, found without building a key.
std::map<std::string, const void*, std::less<>>& Descriptors()
{
    static auto* descriptors = new std::map<std::string, const void*, std::less<>>;
    return *descriptors;
}

const void* HostTypeDescriptor(std::string_view decoratedName)
{
    const auto found = Descriptors().find(decoratedName);
    if (found != Descriptors().end())
        return found->second;
    // A hierarchy of the class alone is enough here, so the descriptor can be a different one from
    // that in a derived table of the same class. Names identify a class, addresses do not.
    const void* type = Hierarchy(std::string(decoratedName), {})->Bases[0]->Type;
    Descriptors().emplace(decoratedName, type);
    return type;
}

// Walks the object's class hierarchy for a class of the target's decorated name.
void* CastHostObject(void* object, const void* targetType)
{
    if (!object || !targetType)
        return nullptr;
    const auto* table = *static_cast<void* const* const*>(object);
    const auto* block = reinterpret_cast<const HostTableBlock*>(reinterpret_cast<const char*>(table) - 4);
    const CompleteObjectLocator* locator = block->Locator;
    char* complete = static_cast<char*>(object) - locator->Offset;
    const char* wanted = static_cast<const TypeDescriptor*>(targetType)->Name;
    const ClassHierarchyDescriptor* hierarchy = locator->Hierarchy;
    for (uint32_t i = 0; i < hierarchy->BaseCount; ++i) {
        const BaseClassDescriptor* base = hierarchy->Bases[i];
        // Names are compared because the target's descriptor and the one in this hierarchy can be
        // separate copies for the same class.
        if (std::strcmp(base->Type->Name, wanted) == 0)
            return complete + base->MemberDisplacement;
    }
    return nullptr;
}

// Each call builds a new table, since nothing is cached, and calloc's memory is not released by
// ClearHostTypes.
void** PermanentHostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented)
{
    return MakeTable(MakeHierarchy({decoratedName}, &Permanent), implemented, &Permanent);
}

// Without this, a lookup after the arena is cleared would find the old keys and return pointers
// into memory that has been given up.
void ClearHostTypes()
{
    Tables().clear();
    Hierarchies().clear();
    Descriptors().clear();
}

} // namespace world
