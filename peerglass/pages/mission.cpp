/*
 * Describes the mission now running: whether it forces a car, then each stage with its objective
 * and conditions. RunningMission picks the mission from the gameplay manager, and WriteText hands
 * each of its stage pointers to the two stage helpers in turn. Nothing beyond the base text is
 * written outside a played level or when no mission runs.
 */
#include "mission.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/host_type_names.h"
#include "core/page_text_forms.h"

namespace {

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

// The bonus mission while one is active, else the story mission; null for none. An index
// outside the thirty slots names no mission: the page does not read past the table.
const void* RunningMission(const void* gameplay)
{
    const bool bonus = host::Read<uint8_t>(gameplay, gameplay_missions::BonusActive) != 0;
    // Read as signed, so that a negative index is recognised below as no mission.
    const auto index
        = host::Read<int32_t>(gameplay, bonus ? gameplay_missions::BonusMission : gameplay_missions::StoryMission);
    if (index < 0 || index >= static_cast<int32_t>(gameplay_missions::Slots))
        return nullptr;
    // A slot in range can itself hold null, which the caller treats the same as no mission.
    return Pointer(gameplay, gameplay_missions::Missions + static_cast<uint32_t>(index) * 4);
}

// The line gives the stage's address, then in parentheses the objective's address and class name.
// The marks after it are tested separately, so a stage that is both the reset and the active one
// carries both.
void WriteStageLine(page_text::Line& line, const void* mission, uint32_t s, const void* stagePointer)
{
    const void* objective = Pointer(stagePointer, stage::Objective);
    line.Append(L"Stage ").Decimal(s).Append(L": 0x");
    WritePointer(line, stagePointer);
    line.Append(L" (0x");
    WritePointer(line, objective);
    line.Append(L" (");
    WriteClassName(line, objective);
    line.Append(L"))");
    if (host::Read<uint32_t>(mission, mission::ResetStage) == s)
        line.Append(L" (reset)");
    if (host::Read<uint32_t>(mission, mission::ActiveStage) == s)
        line.Append(L" (active)");
    line.Append(L"\n");
}

void WriteConditionLines(page_text::Line& line, uint32_t s, const void* stagePointer)
{
    const auto count = host::Read<uint32_t>(stagePointer, stage::ConditionCount);
    for (uint32_t c = 0; c < count; ++c) {
        // The condition pointers sit in the stage itself, 4 bytes apart, so condition 2 is read 8
        // bytes past the first.
        const void* condition = Pointer(stagePointer, stage::Conditions + c * 4);
        line.Append(L"Stage ").Decimal(s).Append(L" condition ").Decimal(c).Append(L": 0x");
        WritePointer(line, condition);
        line.Append(L" (");
        WriteClassName(line, condition);
        line.Append(L")\n");
    }
}

} // namespace

const wchar_t* CDebugModeMission::GetName()
{
    return L"mission";
}

void CDebugModeMission::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    // The gameplay manager and its missions are read only once a level is known to be in play.
    if (!LevelPlayed())
        return;
    const void* mission = RunningMission(GameplayManager());
    if (!mission)
        return;
    WriteYesNoLine(line, L"Forced car: ", host::Read<uint8_t>(mission, mission::ForcedCar) != 0);
    const auto stages = host::Read<uint32_t>(mission, mission::StageCount);
    for (uint32_t s = 0; s < stages; ++s) {
        const void* stagePointer = Pointer(mission, mission::Stages + s * 4);
        WriteStageLine(line, mission, s, stagePointer);
        WriteConditionLines(line, s, stagePointer);
    }
}
