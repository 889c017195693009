#include "traffic_patches.h"
#include "frame/frame.h"
#include "frame/host.h"
#include "road_file.h"
#include "traffic_handlers.h"

namespace {

// One patch of the traffic code: no-operation bytes, or a jump into a handler that goes on
// at the continuation. English, Demo, International, Best Seller Series.
struct TrafficPatchRow {
    host::EditionRow site;
    uint32_t length;
    void (*handler)();
    host::EditionRow continuation;
};

const TrafficPatchRow PatchTable[TrafficPatchCount] = {
    {{0x4E80C6, 0x4E81A6, 0x4E8466, 0x4E8226}, 2, nullptr, {}},
    {{0x4E80CC, 0x4E81AC, 0x4E846C, 0x4E822C}, 10, &SnapHandlerA, {0x4E8126, 0x4E8206, 0x4E84C6, 0x4E8286}},
    {{0x4E7586, 0x4E7666, 0x4E7926, 0x4E76E6}, 5, &SnapHandlerB, {0x4E75CF, 0x4E76AF, 0x4E796F, 0x4E772F}},
    {{0x500382, 0x5004B2, 0x500762, 0x5005C2}, 5, &CaptureLaneHandler, {0x500387, 0x5004B7, 0x500767, 0x5005C7}},
    {{0x501AFF, 0x501C2F, 0x501EDF, 0x501D3F}, 8, &SnapHandlerC, {0x501B69, 0x501C99, 0x501F49, 0x501DA9}},
    {{0x501B77, 0x501CA7, 0x501F57, 0x501DB7}, 4, nullptr, {}},
    {{0x4BBD72, 0x4BBEB2, 0x4BC152, 0x4BBEB2}, 5, &ToleranceHandler1, {0x4BBD77, 0x4BBEB7, 0x4BC157, 0x4BBEB7}},
    {{0x4BBF81, 0x4BC0C1, 0x4BC361, 0x4BC0C1}, 5, &ToleranceHandler2, {0x4BBF86, 0x4BC0C6, 0x4BC366, 0x4BC0C6}},
    {{0x4BC193, 0x4BC2D3, 0x4BC573, 0x4BC2D3}, 5, &ToleranceHandler3, {0x4BC198, 0x4BC2D8, 0x4BC578, 0x4BC2D8}},
};

// Each patch class's one virtual operation, its deleting destructor: Forgekit's destructor
// for the class, then the 24 bytes go back.
void* Released(CHackHack* patch, unsigned flags)
{
    if (flags & 1)
        SupportDelete(patch);
    return patch;
}

void* ZB_MEMBER DeleteJumpHack(CHackHack* patch, unsigned flags)
{
    CHackJumpHackDestruct(patch);
    return Released(patch, flags);
}

void* ZB_MEMBER DeleteNOPHack(CHackHack* patch, unsigned flags)
{
    CHackNOPHackDestruct(patch);
    return Released(patch, flags);
}

void* JumpHackTable[] = {reinterpret_cast<void*>(&DeleteJumpHack)};
void* NOPHackTable[] = {reinterpret_cast<void*>(&DeleteNOPHack)};

// A patch whose memory is not available is skipped. A jump's continuation is known before the
// jump exists.
void Install(void* owner, uint32_t patch)
{
    const TrafficPatchRow& row = PatchTable[patch];
    auto* object = static_cast<CHackHack*>(SupportNew(sizeof(CHackHack)));
    if (!object)
        return;
    const uint32_t site = host::Resolve(row.site);
    if (!row.handler) {
        CHackNOPHackConstruct(object, owner, site, row.length, 0);
        object->VirtualTable = NOPHackTable;
        return;
    }
    Continuations[patch] = host::Resolve(row.continuation);
    CHackJumpHackConstruct(object, owner, site, host::Address(reinterpret_cast<const void*>(row.handler)), row.length);
    object->VirtualTable = JumpHackTable;
}

} // namespace

int InstallTrafficPatches(void* data)
{
    void* owner = host::Read<void*>(data, 0);
    ForEachMod(&ReadModRoadFile, 0, 0);
    for (uint32_t patch = 0; patch < TrafficPatchCount; ++patch)
        Install(owner, patch);
    frame::CopyDisplayName("Laneward");
    return 1;
}
