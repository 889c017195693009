#include "traffic_sites.h"
#include <cstring>
#include <stdexcept>
#include "code_writer.h"
#include "edition_column.h"
#include "frame/host.h"

namespace testbed {

namespace {

// English, Demo, International, Best Seller Series.
constexpr host::EditionRow SnapSkipSite {0x4E80C6, 0x4E81A6, 0x4E8466, 0x4E8226};
constexpr host::EditionRow SnapASite {0x4E80CC, 0x4E81AC, 0x4E846C, 0x4E822C};
constexpr host::EditionRow SnapAContinuation {0x4E8126, 0x4E8206, 0x4E84C6, 0x4E8286};
constexpr host::EditionRow SnapBSite {0x4E7586, 0x4E7666, 0x4E7926, 0x4E76E6};
constexpr host::EditionRow SnapBContinuation {0x4E75CF, 0x4E76AF, 0x4E796F, 0x4E772F};
constexpr host::EditionRow CaptureSite {0x500382, 0x5004B2, 0x500762, 0x5005C2};
constexpr host::EditionRow SnapCSite {0x501AFF, 0x501C2F, 0x501EDF, 0x501D3F};
constexpr host::EditionRow SnapCContinuation {0x501B69, 0x501C99, 0x501F49, 0x501DA9};
constexpr host::EditionRow HeightClearSite {0x501B77, 0x501CA7, 0x501F57, 0x501DB7};
constexpr host::EditionRow Tolerance1Site {0x4BBD72, 0x4BBEB2, 0x4BC152, 0x4BBEB2};
constexpr host::EditionRow Tolerance2Site {0x4BBF81, 0x4BC0C1, 0x4BC361, 0x4BC0C1};
constexpr host::EditionRow Tolerance3Site {0x4BC193, 0x4BC2D3, 0x4BC573, 0x4BC2D3};

constexpr uint32_t RoutineSpacing = 0x100;
constexpr uint32_t RecorderOffset = 0x80; // within a routine's space: its continuation recorder
constexpr uint32_t RecordSpacing = 0x100;
constexpr uint32_t StackSpacing = 0x5000;
constexpr uint32_t LocalsSpace = 0x200; // above the stack top
constexpr uint32_t PushLength = 5;      // the sites that push: their 5 bytes, then the continuation
constexpr int8_t CaptureAddressDistance = 0x28;
constexpr int8_t HeightLocal = 0x18;

// The flags the routines start with: CF, PF, SF, OF, the always-set bit 1, and DF, which the
// game's code may leave set where its string operations run backwards.
constexpr uint32_t PreparedFlags = 0xC87;

uint32_t stackSkew = 0;

uint32_t IndexOf(TrafficSite site)
{
    return static_cast<uint32_t>(site);
}

uint32_t RecordAddress(TrafficSite site)
{
    return TrafficDataBase + IndexOf(site) * RecordSpacing;
}

uint32_t RecorderAddress(TrafficSite site)
{
    return TrafficRoutine(site) + RecorderOffset;
}

uint32_t Field(TrafficSite site, size_t offset)
{
    return RecordAddress(site) + static_cast<uint32_t>(offset);
}

uint32_t Register(TrafficSite site, size_t snapshot, Reg r)
{
    return Field(site, snapshot + 4 * static_cast<size_t>(r));
}

// Loads the prepared flags and registers, the stack pointer first, and goes to the entry.
void WriteRoutine(TrafficSite site, uint32_t entry)
{
    const size_t prepared = offsetof(TrafficRecord, Prepared);
    CodeWriter code(TrafficRoutine(site));
    code.Push(Reg::Ebp)
        .Push(Reg::Ebx)
        .Push(Reg::Esi)
        .Push(Reg::Edi)
        .Store(Field(site, offsetof(TrafficRecord, CallerEsp)), Reg::Esp)
        .Load(Reg::Esp, Register(site, prepared, Reg::Esp))
        .PushFrom(Field(site, prepared + offsetof(RegisterSnapshot, Eflags)))
        .PopFlags();
    for (Reg r : {Reg::Eax, Reg::Ecx, Reg::Edx, Reg::Ebx, Reg::Ebp, Reg::Esi, Reg::Edi})
        code.Load(r, Register(site, prepared, r));
    code.Jump(entry);
    if (code.Size() > RecorderOffset)
        throw std::length_error("a traffic routine runs into its recorder");
    code.Commit();
}

// Records the registers at the continuation and returns to the routine's caller on its own stack,
// with the direction flag clear again as the caller's code expects it.
void WriteRecorder(TrafficSite site)
{
    CodeWriter code(RecorderAddress(site));
    code.Snapshot(Field(site, offsetof(TrafficRecord, AtContinuation)))
        .ClearDirection()
        .StoreByte(Field(site, offsetof(TrafficRecord, ContinuationReached)), 1)
        .Load(Reg::Esp, Field(site, offsetof(TrafficRecord, CallerEsp)))
        .Pop(Reg::Edi)
        .Pop(Reg::Esi)
        .Pop(Reg::Ebx)
        .Pop(Reg::Ebp)
        .Return();
    if (RecorderOffset + code.Size() > RoutineSpacing)
        throw std::length_error("a traffic recorder runs into the next routine");
    code.Commit();
}

// Code that begins with the arrival snapshot and ends at `start`; returns its entry.
uint32_t EntryBefore(TrafficSite site, uint32_t start)
{
    auto arrival = [&](CodeWriter& code) { code.Snapshot(Field(site, offsetof(TrafficRecord, AtSite))); };
    const uint32_t entry = start - LengthOf(arrival);
    CodeWriter code(entry);
    arrival(code);
    code.Commit();
    return entry;
}

// The game's own snapping, which a jump patch of `length` bytes skips: it marks that it ran,
// then goes to the continuation; a jump that misses the continuation stops at a breakpoint.
void WriteSnapping(TrafficSite site, uint32_t at, uint32_t length, uint32_t continuation)
{
    CodeWriter code(at);
    code.NopsUntil(at + length)
        .StoreByte(Field(site, offsetof(TrafficRecord, OriginalRan)), 1)
        .JumpShort(continuation)
        .BreakpointsUntil(continuation)
        .Jump(RecorderAddress(site));
    code.Commit();
}

// Site A: two bytes before it the game skips the snapping when ZF is set (the no-operation site).
uint32_t WriteSnapA(fk::Edition edition)
{
    const uint32_t skip = Column(SnapSkipSite, edition);
    const uint32_t site = Column(SnapASite, edition);
    const uint32_t continuation = Column(SnapAContinuation, edition);
    const uint32_t entry = EntryBefore(TrafficSite::SnapA, skip);
    CodeWriter code(skip);
    code.JumpIfEqual(continuation).NopsUntil(site);
    code.Commit();
    WriteSnapping(TrafficSite::SnapA, site, 10, continuation);
    return entry;
}

uint32_t WriteSnapB(fk::Edition edition)
{
    const uint32_t site = Column(SnapBSite, edition);
    const uint32_t entry = EntryBefore(TrafficSite::SnapB, site);
    WriteSnapping(TrafficSite::SnapB, site, 5, Column(SnapBContinuation, edition));
    return entry;
}

uint32_t WriteCaptureLane(fk::Edition edition)
{
    const uint32_t site = Column(CaptureSite, edition);
    const uint32_t entry = EntryBefore(TrafficSite::CaptureLane, site);
    CodeWriter code(site);
    code.Push(Reg::Eax)
        .LoadAddress(Reg::Ecx, Reg::Esp, CaptureAddressDistance)
        .Jump(RecorderAddress(TrafficSite::CaptureLane));
    code.Commit();
    return entry;
}

// After site C's continuation the game stores EAX into the height local (the no-operation
// site), then goes on.
uint32_t WriteSnapC(fk::Edition edition)
{
    const uint32_t site = Column(SnapCSite, edition);
    const uint32_t continuation = Column(SnapCContinuation, edition);
    const uint32_t entry = EntryBefore(TrafficSite::SnapC, site);
    CodeWriter snapping(site);
    snapping.NopsUntil(site + 8)
        .StoreByte(Field(TrafficSite::SnapC, offsetof(TrafficRecord, OriginalRan)), 1)
        .JumpShort(continuation)
        .BreakpointsUntil(continuation);
    snapping.Commit();
    CodeWriter after(continuation);
    after.NopsUntil(Column(HeightClearSite, edition))
        .StoreAt(Reg::Esp, HeightLocal, Reg::Eax)
        .Jump(RecorderAddress(TrafficSite::SnapC));
    after.Commit();
    return entry;
}

uint32_t WriteTolerance(TrafficSite site, const host::EditionRow& row, fk::Edition edition)
{
    const uint32_t at = Column(row, edition);
    const uint32_t entry = EntryBefore(site, at);
    CodeWriter code(at);
    code.PushImmediate(HostToleranceBits);
    if (code.Size() != PushLength)
        throw std::logic_error("the tolerance push is not 5 bytes");
    code.Jump(RecorderAddress(site));
    code.Commit();
    return entry;
}

uint32_t WriteSite(TrafficSite site, fk::Edition edition)
{
    switch (site) {
    case TrafficSite::SnapA: return WriteSnapA(edition);
    case TrafficSite::SnapB: return WriteSnapB(edition);
    case TrafficSite::CaptureLane: return WriteCaptureLane(edition);
    case TrafficSite::SnapC: return WriteSnapC(edition);
    case TrafficSite::Tolerance1: return WriteTolerance(site, Tolerance1Site, edition);
    case TrafficSite::Tolerance2: return WriteTolerance(site, Tolerance2Site, edition);
    case TrafficSite::Tolerance3: return WriteTolerance(site, Tolerance3Site, edition);
    }
    return 0;
}

} // namespace

void WriteTrafficSites(fk::Edition edition)
{
    for (TrafficSite site : TrafficSites) {
        WriteRoutine(site, WriteSite(site, edition));
        WriteRecorder(site);
        PrepareTrafficSite(site);
    }
}

uint32_t TrafficRoutine(TrafficSite site)
{
    return TrafficCodeBase + IndexOf(site) * RoutineSpacing;
}

TrafficRecord& TrafficRecordOf(TrafficSite site)
{
    return *static_cast<TrafficRecord*>(host::Ptr(RecordAddress(site)));
}

uint32_t TrafficStackTop(TrafficSite site)
{
    return TrafficStackBase + (IndexOf(site) + 1) * StackSpacing - LocalsSpace - stackSkew;
}

void SetTrafficStackSkew(uint32_t bytes)
{
    if (bytes >= 16 || bytes % 4)
        throw std::invalid_argument("a traffic stack skew is 0, 4, 8 or 12 bytes");
    stackSkew = bytes;
}

void PrepareTrafficSite(TrafficSite site)
{
    const uint32_t top = TrafficStackTop(site);
    std::memset(host::Ptr(TrafficStackBase + IndexOf(site) * StackSpacing), 0, StackSpacing);
    TrafficRecord& record = TrafficRecordOf(site);
    std::memset(&record, 0, sizeof record);
    record.Prepared = {0xA1A1A1A0, 0xC1C1C1C0, 0xD1D1D1D0, 0xB1B1B1B0, top, 0xE1E1E1E0, 0, 0xF1F1F1F0, PreparedFlags};
}

} // namespace testbed
