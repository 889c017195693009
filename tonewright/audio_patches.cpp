#include "audio_patches.h"
#include <algorithm>
#include <cstring>
#include <new>
#include "audio_file.h"
#include "audio_model.h"
#include "audio_reader.h"
#include "frame/frame.h"
#include "host_tables.h"

namespace {

// Patch sites: English, Demo, International, Best Seller Series.
constexpr host::EditionRow T1 {0x4cd022, 0x4cd162, 0x4cd412, 0x4cd152};
constexpr host::EditionRow T2 {0x4cd050, 0x4cd190, 0x4cd440, 0x4cd180};
constexpr host::EditionRow T3 {0x4cd08c, 0x4cd1cc, 0x4cd47c, 0x4cd1bc};
constexpr host::EditionRow T4 {0x4cd03b, 0x4cd17b, 0x4cd42b, 0x4cd16b};
constexpr host::EditionRow T5 {0x4cc3d7, 0x4cc517, 0x4cc7c7, 0x4cc507};
constexpr host::EditionRow T6 {0x4cce04, 0x4ccf44, 0x4cd234, 0x4ccf74};
constexpr host::EditionRow T7 {0x4cd045, 0x4cd185, 0x4cd435, 0x4cd175};
constexpr host::EditionRow T8 {0x4cd069, 0x4cd1a9, 0x4cd459, 0x4cd199};
constexpr host::EditionRow T9 {0x4cd081, 0x4cd1c1, 0x4cd471, 0x4cd1b1};
constexpr host::EditionRow F1 {0x4c1c70, 0x4c1db0, 0x4c2050, 0x4c1da0};
constexpr host::EditionRow F2 {0x4c1de5, 0x4c1f25, 0x4c21c5, 0x4c1f15};
constexpr host::EditionRow F3 {0x4ccb31, 0x4ccc71, 0x4ccf21, 0x4ccc61};
constexpr host::EditionRow F4 {0x4c1dcf, 0x4c1f0f, 0x4c21af, 0x4c1eff};
constexpr host::EditionRow S1 {0x64f1b0, 0x64f1a0, 0x64f1a0, 0x64f1b0};
constexpr host::EditionRow S2 {0x4c5c73, 0x4c5db3, 0x4c6053, 0x4c5dc3};

constexpr uint32_t HostWord1Offset = 4;
constexpr uint32_t MusicEventOffset = 12;
constexpr uint32_t NopLength = 8;
constexpr int ReturnLength = 3;

// The game's code reads the number of entries here once the patches are in.
int32_t InteriorMusicCount = 0;

// Each patch class's one virtual operation, its deleting destructor: Forgekit's destructor
// for the class, then the 24 bytes go back.
void* Released(CHackHack* patch, unsigned flags)
{
    if (flags & 1)
        SupportDelete(patch);
    return patch;
}

void* ZB_MEMBER DeleteValueHack(CHackHack* patch, unsigned flags)
{
    CHackHackDestruct(patch);
    return Released(patch, flags);
}

void* ZB_MEMBER DeleteNOPHack(CHackHack* patch, unsigned flags)
{
    CHackNOPHackDestruct(patch);
    return Released(patch, flags);
}

void* ZB_MEMBER DeleteReturnHack(CHackHack* patch, unsigned flags)
{
    CHackReturnHackDestruct(patch);
    return Released(patch, flags);
}

void* ValueHackTable[] = {reinterpret_cast<void*>(&DeleteValueHack)};
void* NOPHackTable[] = {reinterpret_cast<void*>(&DeleteNOPHack)};
void* ReturnHackTable[] = {reinterpret_cast<void*>(&DeleteReturnHack)};

CHackHack* NewPatch()
{
    return static_cast<CHackHack*>(SupportNew(sizeof(CHackHack)));
}

template <typename T>
void InstallValue(void* owner, const host::EditionRow& row, T value)
{
    CHackHack* patch = NewPatch();
    if (!patch)
        return;
    const uint32_t address = host::Resolve(row);
    CHackHackConstruct(patch, owner, address, sizeof value);
    patch->VirtualTable = ValueHackTable;
    uint32_t protection = 0;
    UnprotectMemory(address, sizeof value, &protection);
    std::memcpy(host::Ptr(address), &value, sizeof value);
    RestoreMemoryProtection(address, sizeof value, protection);
}

void InstallNop(void* owner, const host::EditionRow& row)
{
    if (CHackHack* patch = NewPatch()) {
        CHackNOPHackConstruct(patch, owner, host::Resolve(row), NopLength, 0);
        patch->VirtualTable = NOPHackTable;
    }
}

void InstallReturn(void* owner, const host::EditionRow& row)
{
    if (CHackHack* patch = NewPatch()) {
        CHackReturnHackConstruct(patch, owner, host::Resolve(row), ReturnLength, 0);
        patch->VirtualTable = ReturnHackTable;
    }
}

// The table keeps storage for at least one record, so the game's code always points at it.
void CopyGameTable()
{
    const auto* game = static_cast<const InteriorMusicEntry*>(host::Ptr(host::Resolve(tables::GameInteriorTable)));
    const auto count = host::Read<uint32_t>(host::Ptr(host::Resolve(tables::GameInteriorCount)), 0);
    auto& table = Model().InteriorMusicTable;
    table.reserve(std::max<uint32_t>(count, 1));
    table.assign(game, game + count);
    ForgetInteriorIndex(Model());
}

void InstallTablePatches(void* owner)
{
    const uint32_t table = host::Address(Model().InteriorMusicTable.data());
    const uint32_t count = host::Address(&InteriorMusicCount);
    InstallValue(owner, T1, table);
    InstallValue(owner, T2, table);
    InstallValue(owner, T3, table);
    InstallValue(owner, T4, table + HostWord1Offset);
    InstallValue(owner, T5, table + MusicEventOffset);
    InstallValue(owner, T6, table + MusicEventOffset);
    InstallValue(owner, T7, count);
    InstallValue(owner, T8, count);
    InstallValue(owner, T9, count);
}

// Quarrystep's ForceLevelRMS, when ticked, fixes the loudness level itself.
void InstallForcedLevel(void* owner)
{
    const AudioModel& model = Model();
    if (!model.HasForcedMusicRMSLevel)
        return;
    const void* setting = GetSetting(L"Quarrystep", L"ForceLevelRMS");
    if (setting && frame::SettingTicked(setting))
        return;
    InstallReturn(owner, F1);
    InstallNop(owner, F2);
    // The low byte of level - 1, computed unsigned: the lowest level wraps instead of overflowing.
    InstallValue(owner, F3, static_cast<uint8_t>(static_cast<uint32_t>(model.ForcedMusicRMSLevel) - 1u));
    InstallNop(owner, F4);
}

// A rate above the game's (taken unsigned, so a negative one too) is shared with the other
// modules; Vellumcrest, when loaded, applies the shared rate itself.
void InstallSamplingRate(void* owner)
{
    const int32_t rate = Model().MusicSamplingRate;
    if (rate == DefaultMusicSamplingRate)
        return;
    InstallValue(owner, S1, rate);
    if (static_cast<uint32_t>(rate) <= static_cast<uint32_t>(DefaultMusicSamplingRate))
        return;
    SharedMusicSamplingRate = rate;
    if (!IsHackLoaded(L"Vellumcrest"))
        InstallValue(owner, S2, SharedMusicSamplingRate);
}

} // namespace

int InstallAudioPatches(void* data)
{
    void* owner = host::Read<void*>(data, 0);
    try {
        CopyGameTable();
    } catch (const std::bad_alloc&) {
        return 1; // without its own table Tonewright leaves the game as it is
    }
    ForEachMod(&ReadModAudioFile, 0, 0);
    CompactInteriors(Model());
    InteriorMusicCount = static_cast<int32_t>(Model().InteriorMusicTable.size());
    InstallTablePatches(owner);
    InstallForcedLevel(owner);
    InstallSamplingRate(owner);
    frame::CopyDisplayName("Tonewright");
    return 1;
}
