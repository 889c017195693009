#pragma once
// The game's traffic code at the places Laneward patches, written into the host image for the
// running edition. A site routine loads the registers and the flags a test prepared, switches
// to the site's own stack in host memory (whose locals the test wrote), records the registers
// on reaching the site, runs through it, and records them again at the continuation. The
// stack stays in host memory afterwards, so a test reads what the handler left there.
#include <cstddef>
#include <cstdint>
#include "forgekit/testbed.h"
#include "host_registers.h"

namespace testbed {

// The sites with host code of their own; the two no-operation sites lie in A's and C's code.
enum class TrafficSite {
    SnapA,       // the game snaps the locomotion in ESI, its position a local 0x2C up
    SnapB,       // the game snaps the locomotion in ESI at its position 0x34C in
    CaptureLane, // "push eax; lea ecx, [esp + 0x28]", the lane a local 0x20 up
    SnapC,       // height local 0x18 up, position local 0x3C up, lane local 0xAC up
    Tolerance1,  // "push HostTolerance" for the U-turn test of the intersection in ESI
    Tolerance2,
    Tolerance3,
};
constexpr TrafficSite TrafficSites[] = {
    TrafficSite::SnapA,
    TrafficSite::SnapB,
    TrafficSite::CaptureLane,
    TrafficSite::SnapC,
    TrafficSite::Tolerance1,
    TrafficSite::Tolerance2,
    TrafficSite::Tolerance3,
};

// The game's own fixed U-turn tolerance, 0.125 (float bits), told apart from Laneward's 0.05.
constexpr uint32_t HostToleranceBits = 0x3E000000;

struct TrafficRecord {
    RegisterSnapshot Prepared;       // 0x00 loaded by the routine; Esp is the stack top at the site
    RegisterSnapshot AtSite;         // 0x24 on reaching the site (A: before the no-operation site)
    RegisterSnapshot AtContinuation; // 0x48 at the continuation (C: after the no-operation site)
    uint32_t CallerEsp;              // 0x6C
    uint8_t OriginalRan;             // 0x70 the game's own code between site and continuation ran
    uint8_t ContinuationReached;     // 0x71
};
static_assert(offsetof(TrafficRecord, AtSite) == 0x24);
static_assert(offsetof(TrafficRecord, AtContinuation) == 0x48);
static_assert(offsetof(TrafficRecord, CallerEsp) == 0x6C);
static_assert(offsetof(TrafficRecord, OriginalRan) == 0x70);
static_assert(offsetof(TrafficRecord, ContinuationReached) == 0x71);

// Host memory of the testbed's traffic routines, records and stacks, clear of the game's code.
constexpr uint32_t TrafficCodeBase = 0x6C0000;
constexpr uint32_t TrafficDataBase = 0x6C2000;
constexpr uint32_t TrafficStackBase = 0x6C8000;

// Writes the edition's traffic code and the routines that run through it, and prepares the
// records: distinct register values, flags CF, PF, SF, OF and DF set, ESI 0, and each site's stack
// top with zeroed locals.
void WriteTrafficSites(fk::Edition edition);
// The host address of the routine that runs through the site: a function without arguments
// or result.
uint32_t TrafficRoutine(TrafficSite site);
TrafficRecord& TrafficRecordOf(TrafficSite site);
// The site's stack top: locals lie at byte distances above it. It lies on a 16-byte boundary,
// less the skew.
uint32_t TrafficStackTop(TrafficSite site);
// Moves every site's stack top down by 0, 4, 8 or 12 bytes from the next PrepareTrafficSite on,
// as the game's stack may lie at a call; throws std::invalid_argument for any other value.
void SetTrafficStackSkew(uint32_t bytes);
// Clears the site's record and stack and prepares it again.
void PrepareTrafficSite(TrafficSite site);

} // namespace testbed
