// What the modules ask the game's managers (the world's objects) to do, recorded in order for
// the tests, and the level count Tallyman reports.
#include <utility>
#include "forgekit/game.h"
#include "frame/host.h"
#include "world/world.h"

namespace {

// Allocated once and never destroyed, so the list can still be used while other static objects are
// being torn down.
std::vector<fk::GameCall>& Calls()
{
    static auto* calls = new std::vector<fk::GameCall>;
    return *calls;
}

void Record(std::string operation, std::vector<uint32_t> arguments)
{
    Calls().push_back({std::move(operation), std::move(arguments)});
}

// Clearing the recorded calls leaves this count as it was last set.
uint32_t levelCount = fk::StoryLevelCount;

} // namespace

extern "C" {

// Asking for the manager is itself recorded, so it appears in the list ahead of what is then done
// with it.
void* FrontEndManager()
{
    Record("FrontEndManager", {});
    return world::Current().FrontEndManager;
}

void LeaveFrontEnd(void* manager)
{
    Record("LeaveFrontEnd", {host::Address(manager)});
}

// Signed arguments are stored as their 32-bit patterns: -1 is recorded as 0xFFFFFFFF.
void ResetInput(void* manager, int first, int second)
{
    Record("ResetInput", {host::Address(manager), static_cast<uint32_t>(first), static_cast<uint32_t>(second)});
}

void SwitchContext(void* manager, int number)
{
    Record("SwitchContext", {host::Address(manager), static_cast<uint32_t>(number)});
}

} // extern "C"

namespace fk {

void RecordGameCall(std::string operation, std::vector<uint32_t> arguments)
{
    Record(std::move(operation), std::move(arguments));
}

// Refers to the live list, so later calls show up in it and clearing empties it; copy it to keep a
// frame's calls.
const std::vector<GameCall>& GameCalls()
{
    return Calls();
}

void ClearGameCalls()
{
    Calls().clear();
}

// Reads the front end manager straight from the world, because going through FrontEndManager()
// would add a call that no module made.
GameManagers Managers()
{
    return {host::Address(world::Current().FrontEndManager), host::Address(InputManager()),
        host::Address(GameplayManager()), host::Address(ContextManager())};
}

// Only records the request; the gameplay object is not touched.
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

uint32_t TallymanLevelCount()
{
    return fk::LevelCount();
}
