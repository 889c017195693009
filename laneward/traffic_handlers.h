#pragma once
// The code the game runs through Laneward's jump patches: i386 entries that save what a call
// may change into a SiteRecord and hand it to their site's handler, and the C++ work behind them.
#include <cstddef>
#include <cstdint>

// Symbols the entries reach directly, relative to their own code, not through the loader.
#if defined(_WIN32)
#define LW_LOCAL
#else
#define LW_LOCAL __attribute__((visibility("hidden")))
#endif

// What an entry saved at the site, on the host's stack below the site's stack top: ESI (for the
// handler to read; not restored from here), the registers a call may change, the flags, the
// address the entry goes on at, and the word a pushing handler leaves on the host's stack. The
// other registers the handler keeps itself.
struct SiteRecord {
    uint32_t Esi;          // 0x00 not restored
    uint32_t Edx;          // 0x04
    uint32_t Ecx;          // 0x08
    uint32_t Eax;          // 0x0C
    uint32_t Eflags;       // 0x10
    uint32_t Continuation; // 0x14
    uint32_t Pushed;       // 0x18
};
static_assert(offsetof(SiteRecord, Edx) == 0x04);
static_assert(offsetof(SiteRecord, Ecx) == 0x08);
static_assert(offsetof(SiteRecord, Eax) == 0x0C);
static_assert(offsetof(SiteRecord, Eflags) == 0x10);
static_assert(offsetof(SiteRecord, Continuation) == 0x14);
static_assert(offsetof(SiteRecord, Pushed) == 0x18);
// The host's stack top at the site lies right after the record.
constexpr uint32_t SiteStackTopOffset = 0x1C;
static_assert(sizeof(SiteRecord) == SiteStackTopOffset);

// The patches of the traffic code, in installation order; the jump patches' handlers are
// told apart by these numbers.
enum TrafficPatch : uint32_t {
    SnapSkipPatch,
    SnapAPatch,
    SnapBPatch,
    CaptureLanePatch,
    SnapCPatch,
    HeightClearPatch,
    Tolerance1Patch,
    Tolerance2Patch,
    Tolerance3Patch,
    TrafficPatchCount,
};

extern "C" {

// Each jump patch's continuation, resolved at installation.
LW_LOCAL extern uint32_t Continuations[TrafficPatchCount];

// Each jump patch's handler, called by its entry: runs on the saved site and sets where the
// entry goes on.
LW_LOCAL void RunSnapA(SiteRecord* record);
LW_LOCAL void RunSnapB(SiteRecord* record);
LW_LOCAL void RunCaptureLane(SiteRecord* record);
LW_LOCAL void RunSnapC(SiteRecord* record);
LW_LOCAL void RunTolerance1(SiteRecord* record);
LW_LOCAL void RunTolerance2(SiteRecord* record);
LW_LOCAL void RunTolerance3(SiteRecord* record);

// Entries: reached by a jump in the middle of the game's code, never called.
LW_LOCAL void SnapHandlerA();
LW_LOCAL void SnapHandlerB();
LW_LOCAL void CaptureLaneHandler();
LW_LOCAL void SnapHandlerC();
LW_LOCAL void ToleranceHandler1();
LW_LOCAL void ToleranceHandler2();
LW_LOCAL void ToleranceHandler3();

} // extern "C"

struct Vector3;

// Snaps the position to the ground below it, plus the height, unless the lane's road in the
// current level has ground snapping disabled.
void SnapToGround(void* lane, Vector3* position, float height);
// ResolvedTolerance for CurrentIntersection in the current level.
void ToleranceForCurrentIntersection();
