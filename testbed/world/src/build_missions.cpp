// The gameplay manager's missions: its thirty slots, the active story and bonus missions, and
// each mission's stages with their objectives and conditions.
#include <algorithm>
#include <cstring>
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

// The default for both the active and the reset stage, as 0 would name the first stage.
constexpr uint32_t NoStage = 0xFFFFFFFF;
constexpr int32_t NoStoryMission = -1;

} // namespace

// Builds one stage as a record that ends in its condition pointers, placed by a size worked out
// from the list. The array has room for one pointer even when the stage has no conditions.
void* Builder::BuildStage(Fields& fields)
{
    void** table = Table(fields, "MissionStage");
    std::vector<Fields> conditions = fields.Objects("conditions", "condition");
    const size_t slots = std::max<size_t>(conditions.size(), 1);
    const auto size = static_cast<uint32_t>(offsetof(HostStage, Conditions) + slots * sizeof(void*));
    auto* stage = static_cast<HostStage*>(Place(fields, size));
    stage->VirtualTable = table;
    // The game's stages always have an objective.
    std::optional<Fields> objective = fields.Object("objective", "objective");
    stage->Objective = BuildPlain(objective ? *objective : EmptyFields("objective"), "Objective");
    // The count is the list's length unless the file gives a smaller one. With three conditions
    // and a "conditionCount" of 1 the stage counts one, yet the loop below still writes all three
    // pointers.
    stage->ConditionCount = UsedCount(fields, "conditionCount", conditions.size());
    for (size_t c = 0; c < conditions.size(); ++c)
        stage->Conditions[c] = BuildPlain(conditions[c], "Condition");
    fields.Finish();
    return stage;
}

void* Builder::BuildMission(Fields& fields)
{
    auto* mission = Make<HostMission>(fields, "Mission");
    const std::string name = fields.Text("name", "");
    // One byte is kept for the terminating zero, which the copy below includes by taking the size
    // plus one.
    if (name.size() >= MissionNameBytes)
        fields.Fail("name", "a mission's name holds at most " + std::to_string(MissionNameBytes - 1) + " characters");
    std::memcpy(mission->Name, name.c_str(), name.size() + 1);
    std::vector<Fields> stages = fields.Objects("stages", "stage");
    // Tested before the loop that fills Stages, which has a fixed number of entries.
    if (stages.size() > MissionStages)
        fields.Fail("stages", "a mission holds at most " + std::to_string(MissionStages) + " stages");
    mission->StageCount = UsedCount(fields, "stageCount", stages.size());
    for (size_t s = 0; s < stages.size(); ++s)
        mission->Stages[s] = BuildStage(stages[s]);
    mission->ActiveStage = fields.Word("activeStage", NoStage);
    mission->ResetStage = fields.Word("resetStage", NoStage);
    mission->ForcedCar = fields.Byte("forcedCar", 0);
    fields.Finish();
    return mission;
}

// Fills the slots by position in the file's list. A null in the list keeps its place, so a
// mission, a null and a mission fill slots 0 and 2 and leave slot 1 null.
void Builder::BuildMissions(Fields& fields, HostGameplayManager& gameplay)
{
    std::vector<std::optional<Fields>> missions = fields.NullableObjects("missions", "mission");
    if (missions.size() > MissionSlots)
        fields.Fail("missions", "the gameplay manager has " + std::to_string(MissionSlots) + " mission slots");
    for (size_t i = 0; i < missions.size(); ++i)
        gameplay.Missions[i] = missions[i] ? BuildMission(*missions[i]) : nullptr;
    // No story mission is -1, while the bonus mission defaults to 0, a valid slot number, so
    // BonusActive is what tells whether one is active.
    gameplay.StoryMission = fields.Signed("storyMission", NoStoryMission);
    gameplay.BonusMission = fields.Signed("bonusMission", 0);
    gameplay.BonusActive = fields.Byte("bonusActive", 0);
}

} // namespace world
