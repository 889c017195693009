#pragma once
// The game's managers behind Forgekit's manager operations, the record of what the modules
// asked them to do, and the game's level count that Tallyman reports.
#include <cstdint>
#include <string>
#include <vector>
#include "frame/forgekit.h"

namespace fk {

// One request a module made of the game: the operation and its arguments, objects by address.
struct GameCall {
    std::string operation;
    std::vector<uint32_t> arguments;
    bool operator==(const GameCall&) const = default;
};

// Recorded in call order, since the frame began (BeginFrameRecords) or the last clearing: "FrontEndManager", "LeaveFrontEnd", "ResetInput", "SwitchContext",
// the gameplay manager's virtual operations 6 "SetLevel" and 7 "SetMission", and
// "SkeletonApply" (skeleton, value) and "PoseDriverUpdate" (driver). A virtual slot
// the game does not expect is recorded as "<Class> slot N".
FK_API const std::vector<GameCall>& GameCalls();
FK_API void ClearGameCalls();

// The gameplay manager's virtual operations 6 and 7, for the world's gameplay manager.
constexpr int GameplaySetLevelSlot = 6;
constexpr int GameplaySetMissionSlot = 7;
FK_API void ZB_MEMBER GameplaySetLevel(void* gameplay, int32_t level);
FK_API void ZB_MEMBER GameplaySetMission(void* gameplay, int32_t mission);

// The managers' addresses, read without recording a call: the world's input, gameplay and
// context managers (null where the world has none).
struct GameManagers {
    uint32_t frontEnd;
    uint32_t input;
    uint32_t gameplay;
    uint32_t context;
};
FK_API GameManagers Managers();

// The number of levels Tallyman reports: the story's seven unless the world or zorbrun says.
constexpr uint32_t StoryLevelCount = 7;
FK_API void SetLevelCount(uint32_t count);
FK_API uint32_t LevelCount();

} // namespace fk

// LevelCount under a C name, for the win32 Tallyman, which the game's compiler builds.
extern "C" FK_API uint32_t TallymanLevelCount();
