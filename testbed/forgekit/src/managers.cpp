// The game's managers: host objects with host-style virtual tables and run-time type
// information. What the modules ask of them is recorded in order for the tests.
#include <cstddef>
#include <cstdio>
#include <utility>
#include "forgekit/game.h"
#include "frame/host.h"

namespace {

// The word before a host virtual table points to a complete-object locator whose fourth word
// points to a type descriptor holding the decorated class name 8 bytes in.
struct TypeDescriptor {
    const void* TypeInfoTable;   // 0x00
    const void* Spare;           // 0x04
    char Name[40];               // 0x08
};
static_assert(offsetof(TypeDescriptor, Name) == 0x08);

struct ObjectLocator {
    uint32_t Signature;          // 0x00
    uint32_t Offset;             // 0x04
    uint32_t ConstructorOffset;  // 0x08
    const TypeDescriptor* Type;  // 0x0C
    const void* Hierarchy;       // 0x10
};
static_assert(offsetof(ObjectLocator, Type) == 0x0C);

constexpr size_t SlotCount = 16;
constexpr uint32_t ManagerSize = 0x800;

struct HostClass {
    TypeDescriptor type;
    ObjectLocator locator;
    const ObjectLocator* locatorWord;   // the word before the table
    void* slots[SlotCount];
};

struct Manager {
    void** VirtualTable;   // 0x00
    uint8_t Fields[ManagerSize - 4];
};

std::vector<fk::GameCall>& Calls()
{
    static auto* calls = new std::vector<fk::GameCall>;
    return *calls;
}

void Record(std::string operation, std::vector<uint32_t> arguments)
{
    Calls().push_back({std::move(operation), std::move(arguments)});
}

// ".?AVGameplayManager@@" -> "GameplayManager"
std::string ClassName(const Manager* self)
{
    const auto* locator = static_cast<const ObjectLocator*>(self->VirtualTable[-1]);
    std::string name = locator->Type->Name;
    return name.substr(4, name.size() - 6);
}

template <size_t Slot>
void ZB_MEMBER UnexpectedSlot(Manager* self)
{
    Record(ClassName(self) + " slot " + std::to_string(Slot), {host::Address(self)});
}

template <size_t... Slot>
void FillSlots(HostClass& hostClass, std::index_sequence<Slot...>)
{
    ((hostClass.slots[Slot] = reinterpret_cast<void*>(&UnexpectedSlot<Slot>)), ...);
}

Manager* MakeManager(const char* className)
{
    auto* hostClass = new HostClass{};
    std::snprintf(hostClass->type.Name, sizeof hostClass->type.Name, ".?AV%s@@", className);
    hostClass->locator.Type = &hostClass->type;
    hostClass->locatorWord = &hostClass->locator;
    FillSlots(*hostClass, std::make_index_sequence<SlotCount>());
    auto* manager = new Manager{};
    manager->VirtualTable = hostClass->slots;
    return manager;
}

Manager* const frontEnd = MakeManager("FrontEndManager");
uint32_t levelCount = fk::StoryLevelCount;

} // namespace

extern "C" {

void* FrontEndManager()
{
    Record("FrontEndManager", {});
    return frontEnd;
}

void ZB_MEMBER LeaveFrontEnd(void* manager)
{
    Record("LeaveFrontEnd", {host::Address(manager)});
}

void ZB_MEMBER ResetInput(void* manager, int first, int second)
{
    Record("ResetInput", {host::Address(manager), static_cast<uint32_t>(first), static_cast<uint32_t>(second)});
}

void ZB_MEMBER SwitchContext(void* manager, int number)
{
    Record("SwitchContext", {host::Address(manager), static_cast<uint32_t>(number)});
}

} // extern "C"

namespace fk {

const std::vector<GameCall>& GameCalls()
{
    return Calls();
}

void ClearGameCalls()
{
    Calls().clear();
}

GameManagers Managers()
{
    return {host::Address(frontEnd), host::Address(InputManager()), host::Address(GameplayManager()),
            host::Address(ContextManager())};
}

void ZB_MEMBER GameplaySetLevel(void* gameplay, int32_t level)
{
    Record("SetLevel", {host::Address(gameplay), static_cast<uint32_t>(level)});
}

void ZB_MEMBER GameplaySetMission(void* gameplay, int32_t mission)
{
    Record("SetMission", {host::Address(gameplay), static_cast<uint32_t>(mission)});
}

void SetLevelCount(uint32_t count)
{
    levelCount = count;
}

uint32_t LevelCount()
{
    return levelCount;
}

} // namespace fk
