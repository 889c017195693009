#include "traffic_handlers.h"
#include <cstring>
#include "behaviour_model.h"
#include "frame/contained.h"
#include "frame/host.h"
#include "road_names.h"

namespace {

// Host layouts the handlers read.
constexpr uint32_t LocomotionAIOffset = 0x20;    // traffic locomotion: its traffic AI
constexpr uint32_t AICurrentLaneOffset = 0x5C;   // traffic AI: its current lane
constexpr uint32_t LaneRoadOffset = 0x1C;        // lane: its road
constexpr uint32_t IntersectionKeyOffset = 0xF8; // intersection: its 8-byte name key
constexpr uint32_t CurrentLevelOffset = 0x3BC;   // gameplay manager: the current level index
constexpr uint32_t SitePositionOffset = 0x34C;   // site B's object: its three-float position

// Locals of the host's stack frame, as distances above the stack top at the site.
constexpr uint32_t SiteAPositionLocal = 0x2C;
constexpr uint32_t CaptureLaneLocal = 0x20;
constexpr uint32_t CaptureAddressDistance = 0x28; // the address site 4 takes, above its push
constexpr uint32_t SiteCHeightLocal = 0x18;
constexpr uint32_t SiteCPositionLocal = 0x3C;
constexpr uint32_t SiteCLaneLocal = 0xAC;

// State shared by the handlers, overwritten on every pass; only CapturedLane carries over,
// from site 4 or C to site B.
void* SiteObject = nullptr;
Vector3* SavedPosition = nullptr;
float* SavedHeight = nullptr;
void* CapturedLane = nullptr;
void* CurrentIntersection = nullptr;
float ResolvedTolerance = DefaultUTurnTolerance;

void* StackTop(SiteRecord& record)
{
    return reinterpret_cast<unsigned char*>(&record) + SiteStackTopOffset;
}

// The game keeps the object it is working on in ESI.
void* WorkingObject(const SiteRecord& record)
{
    return host::Ptr(record.Esi);
}

int32_t CurrentLevel()
{
    return host::Read<int32_t>(GameplayManager(), CurrentLevelOffset);
}

void SnapA(SiteRecord& record)
{
    SiteObject = WorkingObject(record);
    SavedPosition = host::At<Vector3>(StackTop(record), SiteAPositionLocal);
    void* ai = host::Read<void*>(SiteObject, LocomotionAIOffset);
    SnapToGround(ai ? host::Read<void*>(ai, AICurrentLaneOffset) : nullptr, SavedPosition, 0.0f);
}

void SnapB(SiteRecord& record)
{
    SiteObject = WorkingObject(record);
    SnapToGround(CapturedLane, host::At<Vector3>(SiteObject, SitePositionOffset), 0.0f);
}

// The five patched bytes held "push eax; lea ecx, [esp + 0x28]": they are done here, on the
// record, and the entry leaves the pushed word on the host's stack.
void CaptureLane(SiteRecord& record)
{
    CapturedLane = host::Read<void*>(StackTop(record), CaptureLaneLocal);
    record.Pushed = record.Eax;
    record.Ecx = host::Address(StackTop(record)) - 4 + CaptureAddressDistance;
}

void SnapC(SiteRecord& record)
{
    SavedHeight = host::At<float>(StackTop(record), SiteCHeightLocal);
    SavedPosition = host::At<Vector3>(StackTop(record), SiteCPositionLocal);
    CapturedLane = host::Read<void*>(StackTop(record), SiteCLaneLocal);
    SnapToGround(CapturedLane, SavedPosition, *SavedHeight);
    SavedPosition->y -= *SavedHeight;
}

// The body the three tolerance entries share: in place of the game's push of its own fixed
// tolerance, the entry pushes ResolvedTolerance.
void ToleranceHandler(SiteRecord& record)
{
    CurrentIntersection = WorkingObject(record);
    ToleranceForCurrentIntersection();
    std::memcpy(&record.Pushed, &ResolvedTolerance, sizeof record.Pushed);
}

} // namespace

uint32_t Continuations[TrafficPatchCount] = {};

void SnapToGround(void* lane, Vector3* position, float height)
{
    const int32_t level = CurrentLevel();
    // Only a story level has roads of its own. A lane the game has not given yet (site B
    // before any capture) counts as a road without a name of its own.
    const bool named = static_cast<uint32_t>(level) < StoryLevelCount && lane;
    const char* road = named ? RoadNameOf(host::Read<void*>(lane, LaneRoadOffset)) : nullptr;
    if (ResolveGroundSnapping(Model(), level, road))
        return;
    uint8_t found = 0;
    Vector3 normal {};
    Vector3 hit {};
    IntersectQuery(IntersectManager(), position, &found, &normal, &hit);
    if (found)
        position->y = hit.y + height;
}

void ToleranceForCurrentIntersection()
{
    const NameKey key = host::Read<NameKey>(CurrentIntersection, IntersectionKeyOffset);
    ResolvedTolerance = ResolveUTurnTolerance(Model(), CurrentLevel(), key);
}

namespace {

// Called by the entries inside the game's code: an exception ends here, and the game goes on.
template <TrafficPatch Patch, void (*Handler)(SiteRecord&)>
void RunHandler(SiteRecord* record)
{
    record->Continuation = Continuations[Patch];
    frame::Contained([&] { Handler(*record); });
}

} // namespace

// The handlers the entries call, one a site.
#define LW_HANDLER(name, patch, work)    \
    void name(SiteRecord* record)        \
    {                                    \
        RunHandler<patch, work>(record); \
    }

LW_HANDLER(RunSnapA, SnapAPatch, SnapA)
LW_HANDLER(RunSnapB, SnapBPatch, SnapB)
LW_HANDLER(RunCaptureLane, CaptureLanePatch, CaptureLane)
LW_HANDLER(RunSnapC, SnapCPatch, SnapC)
LW_HANDLER(RunTolerance1, Tolerance1Patch, ToleranceHandler)
LW_HANDLER(RunTolerance2, Tolerance2Patch, ToleranceHandler)
LW_HANDLER(RunTolerance3, Tolerance3Patch, ToleranceHandler)
