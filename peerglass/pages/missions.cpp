/*
 * Lists the mission slots of the gameplay manager while a level is being played, one line for each
 * slot, empty ones included, and marks the active story and bonus missions.
 */
#include "missions.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

void WriteMissionLine(page_text::Line& line, const void* gameplay, uint32_t i)
{
    const auto* mission = host::Read<const unsigned char*>(gameplay, gameplay_missions::Missions + i * 4);
    line.Append(L"Mission ").Decimal(i).Append(L": ");
    if (mission) {
        line.Append(L"0x");
        WritePointer(line, mission);
        // The name is text stored inside the mission, so its address is passed on directly instead
        // of a pointer being read from there.
        line.Append(L" (").Narrow(reinterpret_cast<const char*>(mission + mission::Name)).Append(L")");
    } else {
        line.Append(L"null");
    }
    if (host::Read<int32_t>(gameplay, gameplay_missions::StoryMission) == static_cast<int32_t>(i))
        line.Append(L" (active story)");
    // The bonus index counts only while the bonus flag is set. The story mark does not depend on
    // that flag, so both marks can appear in one list.
    if (host::Read<uint8_t>(gameplay, gameplay_missions::BonusActive) != 0
        && host::Read<int32_t>(gameplay, gameplay_missions::BonusMission) == static_cast<int32_t>(i))
        line.Append(L" (active bonus)");
    line.Append(L"\n");
}

} // namespace

const wchar_t* CDebugModeMissions::GetName()
{
    return L"missions";
}

void CDebugModeMissions::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    if (!LevelPlayed())
        return;
    const void* gameplay = GameplayManager();
    for (uint32_t i = 0; i < gameplay_missions::Slots; ++i)
        WriteMissionLine(line, gameplay, i);
}
