// Briskgate: skips the game's front-end menus and starts the level and mission chosen in its
// settings. All of it happens on message 0: read the settings, decide, patch the start-up code.
#include <string>
#include "frame/frame.h"
#include "frame/host.h"
#include "level_count.h"
#include "quick_start.h"

namespace {

constexpr int Declined = 17;
constexpr uint32_t PatchObjectSize = 24;

// A jump patch: the site, the bytes it covers, and where it goes: a handler of Briskgate's or,
// without one, a host address.
struct JumpPatch {
    host::EditionRow site;
    uint32_t length;
    void (*handler)();
    host::EditionRow hostTarget;
};

// English, Demo, International, Best Seller Series.
const JumpPatch DemoPatch {{0, 0x4301B0, 0, 0}, 5, &ReplaceWithStart, {}};

const JumpPatch EditionPatches[] = {
    {{0x42F4D3, 0, 0x42F753, 0x42F353}, 7, &StartBeforeEpilogue, {}},
    {{0x42F9C1, 0, 0x42FC41, 0x42F841}, 7, &StartBeforeReturn, {}},
    {{0x46E1C6, 0, 0x46DDED, 0x46DBCD}, 5, nullptr, {0x46E1F3, 0, 0x46DE1B, 0x46DBFB}},
    {{0x46DD9B, 0x46DD68, 0x46D968, 0x46D74B}, 5, &ForceStateFive, {}},
};

// 23 bytes after the ForceStateFive site in every edition.
constexpr host::EditionRow ResumeRow {0x46DDB2, 0x46DD7F, 0x46D97F, 0x46D762};

// The one entry of Briskgate's copy of the jump patch's virtual table.
void* ZB_MEMBER DeletingDestructor(CHackHack* patch, unsigned flags)
{
    CHackJumpHackDestruct(patch);
    if (flags & 1)
        SupportDelete(patch);
    return patch;
}

void* JumpHackTable[] = {reinterpret_cast<void*>(&DeletingDestructor)};

uint32_t Target(const JumpPatch& patch)
{
    if (patch.handler)
        return host::Address(reinterpret_cast<const void*>(patch.handler));
    return host::Resolve(patch.hostTarget);
}

// A patch whose memory is not available is skipped.
void Install(void* owner, const JumpPatch& patch)
{
    auto* object = static_cast<CHackHack*>(SupportNew(PatchObjectSize));
    if (!object)
        return;
    CHackJumpHackConstruct(object, owner, host::Resolve(patch.site), Target(patch), patch.length);
    object->VirtualTable = JumpHackTable;
}

// Quarrystep's "just the menus" tick-box; absent counts as not ticked.
bool JustMenus()
{
    const void* record = GetSetting(L"Quarrystep", L"JustMenus");
    return record && frame::SettingTicked(record);
}

// One less, computed unsigned so that the lowest setting wraps instead of overflowing.
int32_t MinusOne(int32_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) - 1u);
}

int StartUp(void* record)
{
    if (JustMenus())
        return Declined;
    const std::wstring name = frame::RecordInternalName(record);
    const int32_t level = MinusOne(frame::SettingInt(GetSetting(name.c_str(), L"Level")));
    if (static_cast<uint32_t>(level) >= LevelCount())
        return Declined;
    int32_t mission = frame::SettingInt(GetSetting(name.c_str(), L"Mission"));
    if (level != 0)
        mission = MinusOne(mission); // the first level counts its missions from 0, the others from 1
    // The handlers' values are final before any patch exists.
    ChosenLevel = level;
    ChosenMission = mission;
    if (CurrentEdition == host::DemoEdition) {
        Install(record, DemoPatch);
    } else {
        ResumeAddress = host::Resolve(ResumeRow);
        for (const JumpPatch& patch : EditionPatches)
            Install(record, patch);
    }
    frame::CopyDisplayName("Briskgate");
    return 1;
}

} // namespace

int HandleMessage(int message, void* data)
{
    if (message != host::MessageStart)
        return 0;
    // The launcher's record of Briskgate: it owns the patches and holds the internal name.
    return StartUp(*static_cast<void**>(data));
}
