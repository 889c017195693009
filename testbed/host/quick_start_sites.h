#pragma once
// The game's start-up code at the places Briskgate patches, written into the host image for
// the running edition. Each site routine holds the game's instructions at the site; a start-up
// routine calls it the way the game's start-up does and records the registers around the
// call, so a test can run the real patched path and see what the handler left behind.
#include <cstddef>
#include <cstdint>
#include "forgekit/testbed.h"
#include "host_registers.h"

namespace testbed {

// The sites, named after what Briskgate puts there.
enum class QuickStartSite {
    ReplaceWithStart,    // the entry of a front-end routine taking one stack argument (Demo)
    StartBeforeEpilogue, // before the frame-pointer epilogue of such a routine
    StartBeforeReturn,   // before the plain return of such a routine
    SkipToStart,         // code the game skips with a host-to-host jump
    ForceStateFive,      // where the state of the start-up object in ESI is decided
};
constexpr QuickStartSite QuickStartSites[] = {
    QuickStartSite::ReplaceWithStart,
    QuickStartSite::StartBeforeEpilogue,
    QuickStartSite::StartBeforeReturn,
    QuickStartSite::SkipToStart,
    QuickStartSite::ForceStateFive,
};

// What one site's host code recorded, in host data memory.
struct QuickStartRecord {
    RegisterSnapshot BeforeCall;     // 0x00 the start-up routine, before it pushes the argument
    RegisterSnapshot AfterCall;      // 0x24 the start-up routine, once the call has returned
    RegisterSnapshot AtSite;         // 0x48 on reaching the site (all but ReplaceWithStart)
    RegisterSnapshot AtContinuation; // 0x6C at the continuation (SkipToStart, ForceStateFive)
    uint32_t Argument;               // 0x90 the stack argument as the site routine read it
    uint8_t OriginalRan;             // 0x94 the instructions a patch replaces or skips ran
    uint8_t ContinuationReached;     // 0x95
};
static_assert(offsetof(QuickStartRecord, AfterCall) == 0x24);
static_assert(offsetof(QuickStartRecord, AtSite) == 0x48);
static_assert(offsetof(QuickStartRecord, AtContinuation) == 0x6C);
static_assert(offsetof(QuickStartRecord, Argument) == 0x90);
static_assert(offsetof(QuickStartRecord, OriginalRan) == 0x94);
static_assert(offsetof(QuickStartRecord, ContinuationReached) == 0x95);

// The object the game's code works on at ForceStateFive's site.
struct StartUpObject {
    uint32_t VirtualTable; // 0x00
    uint32_t Flags;        // 0x04
    uint8_t State;         // 0x08 the game's code sets 1: show the front end
};
static_assert(offsetof(StartUpObject, State) == 0x08);

// The stack argument the start-up passes to the routines that take one.
constexpr uint32_t StartUpArgument = 0xA5A50001;

// Host memory of the testbed's start-up routines and records, clear of the game's addresses.
constexpr uint32_t QuickStartCodeBase = 0x6B0000;
constexpr uint32_t QuickStartDataBase = 0x6B8000;

// Writes the edition's site routines and the start-up routines that call them, and clears
// the records.
void WriteQuickStartSites(fk::Edition edition);
// The site's address in the edition; 0 where the edition has no such place.
uint32_t QuickStartSiteAddress(QuickStartSite site, fk::Edition edition);
// The host address of the start-up routine that runs through the site: a function without
// arguments or result. It exists once WriteQuickStartSites wrote an edition with the site.
uint32_t StartUpRoutine(QuickStartSite site);
QuickStartRecord& QuickStartRecordOf(QuickStartSite site);
StartUpObject& QuickStartObject();
// Clears every record and puts the start-up object back in state 0.
void ClearQuickStartRecords();

} // namespace testbed
