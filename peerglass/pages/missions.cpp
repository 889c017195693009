#include "missions.h"
#include "frame/host.h"
#include "host_objects.h"
#include "page_text_forms.h"

namespace {

void WriteMissionLine(PageText& text, const void* gameplay, uint32_t i)
{
    const auto* mission = host::Read<const unsigned char*>(gameplay, gameplay_missions::Missions + i * 4);
    text << L"Mission ";
    WriteUnsigned(text, i);
    text << L": ";
    if (mission) {
        text << L"0x";
        WritePointer(text, mission);
        text << L" (" << NarrowToWide(reinterpret_cast<const char*>(mission + mission::Name)) << L")";
    } else {
        text << L"null";
    }
    if (host::Read<int32_t>(gameplay, gameplay_missions::StoryMission) == static_cast<int32_t>(i))
        text << L" (active story)";
    if (host::Read<uint8_t>(gameplay, gameplay_missions::BonusActive) != 0 &&
        host::Read<int32_t>(gameplay, gameplay_missions::BonusMission) == static_cast<int32_t>(i))
        text << L" (active bonus)";
    text << L"\n";
}

} // namespace

const wchar_t* CDebugModeMissions::GetName()
{
    return L"missions";
}

void CDebugModeMissions::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    if ((InGameplay() & 0xff) == 0)
        return;
    const void* gameplay = GameplayManager();
    for (uint32_t i = 0; i < gameplay_missions::Slots; ++i)
        WriteMissionLine(text, gameplay, i);
}
