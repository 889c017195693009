#include "quick_start_sites.h"
#include <cstring>
#include <stdexcept>
#include "code_writer.h"
#include "edition_column.h"
#include "frame/host.h"

namespace testbed {

namespace {

// English, Demo, International, Best Seller Series.
constexpr host::EditionRow ReplaceWithStartSite {0, 0x4301B0, 0, 0};
constexpr host::EditionRow StartBeforeEpilogueSite {0x42F4D3, 0, 0x42F753, 0x42F353};
constexpr host::EditionRow StartBeforeReturnSite {0x42F9C1, 0, 0x42FC41, 0x42F841};
constexpr host::EditionRow SkipToStartSite {0x46E1C6, 0, 0x46DDED, 0x46DBCD};
constexpr host::EditionRow SkipToStartContinuation {0x46E1F3, 0, 0x46DE1B, 0x46DBFB};
constexpr host::EditionRow ForceStateFiveSite {0x46DD9B, 0x46DD68, 0x46D968, 0x46D74B};
constexpr host::EditionRow ForceStateFiveContinuation {0x46DDB2, 0x46DD7F, 0x46D97F, 0x46D762};

constexpr uint32_t RoutineSpacing = 0x100;
constexpr uint32_t RecordSpacing = 0x100;
constexpr uint32_t StartUpObjectAddress = QuickStartDataBase + 0x800;
constexpr int8_t StateOffset = 8;
constexpr uint8_t FrontEndState = 1;
constexpr uint8_t StartedState = 5;

// What the start-up routine leaves in the registers the called routine must preserve.
constexpr uint32_t StartUpEbx = 0x0B0B0B0B;
constexpr uint32_t StartUpEbp = 0x0E0E0E0E;
constexpr uint32_t StartUpEdi = 0x0D0D0D0D;
constexpr uint32_t SiteEax = 0x0A0A0A00;
constexpr uint32_t SiteEcx = 0x0C0C0C01;
constexpr uint32_t SiteEdx = 0x0D0D0D02;

uint32_t IndexOf(QuickStartSite site)
{
    return static_cast<uint32_t>(site);
}

uint32_t RecordAddress(QuickStartSite site)
{
    return QuickStartDataBase + IndexOf(site) * RecordSpacing;
}

// The host addresses of one site's record fields.
struct RecordFields {
    explicit RecordFields(QuickStartSite site) : Base(RecordAddress(site)) { }
    uint32_t At(size_t offset) const { return Base + static_cast<uint32_t>(offset); }
    uint32_t BeforeCall() const { return At(offsetof(QuickStartRecord, BeforeCall)); }
    uint32_t AfterCall() const { return At(offsetof(QuickStartRecord, AfterCall)); }
    uint32_t AtSite() const { return At(offsetof(QuickStartRecord, AtSite)); }
    uint32_t AtContinuation() const { return At(offsetof(QuickStartRecord, AtContinuation)); }
    uint32_t Argument() const { return At(offsetof(QuickStartRecord, Argument)); }
    uint32_t OriginalRan() const { return At(offsetof(QuickStartRecord, OriginalRan)); }
    uint32_t ContinuationReached() const { return At(offsetof(QuickStartRecord, ContinuationReached)); }
    uint32_t Base;
};

// A routine of one stack argument whose first five bytes are the site: a frame-pointer
// prologue that saves ESI and EDI. Returns its entry.
uint32_t WriteReplaceWithStart(uint32_t site, const RecordFields& record)
{
    CodeWriter code(site);
    code.Push(Reg::Ebp)
        .MoveRegister(Reg::Ebp, Reg::Esp)
        .Push(Reg::Esi)
        .Push(Reg::Edi)
        .LoadStackArgument(Reg::Eax, Reg::Ebp, 8)
        .Store(record.Argument(), Reg::Eax)
        .StoreByte(record.OriginalRan(), 1)
        .Pop(Reg::Edi)
        .Pop(Reg::Esi)
        .Pop(Reg::Ebp)
        .Return(4);
    code.Commit();
    return site;
}

// Gives the registers a called routine may change values of the routine's own and records
// the registers on reaching the site: a handler that keeps every general register gives them
// back to the start-up.
void WriteScratchArrival(CodeWriter& code, const RecordFields& record)
{
    code.MoveImmediate(Reg::Eax, SiteEax)
        .MoveImmediate(Reg::Ecx, SiteEcx)
        .MoveImmediate(Reg::Edx, SiteEdx)
        .Snapshot(record.AtSite());
}

// A routine of one stack argument with a frame pointer; the site is the seven-byte store that
// shows the front end, right before "pop ebp; ret 4".
uint32_t WriteStartBeforeEpilogue(uint32_t site, const RecordFields& record)
{
    auto prologue = [&](CodeWriter& code) {
        code.Push(Reg::Ebp)
            .MoveRegister(Reg::Ebp, Reg::Esp)
            .LoadStackArgument(Reg::Eax, Reg::Ebp, 8)
            .Store(record.Argument(), Reg::Eax);
        WriteScratchArrival(code, record);
    };
    const uint32_t entry = site - LengthOf(prologue);
    CodeWriter code(entry);
    prologue(code);
    code.NopsUntil(site).StoreByte(record.OriginalRan(), 1).Pop(Reg::Ebp).Return(4);
    code.Commit();
    return entry;
}

// A routine of one stack argument without a frame pointer; the site is the seven-byte store
// right before "ret 4".
uint32_t WriteStartBeforeReturn(uint32_t site, const RecordFields& record)
{
    auto prologue = [&](CodeWriter& code) {
        code.LoadStackArgument(Reg::Eax, Reg::Esp, 4).Store(record.Argument(), Reg::Eax);
        WriteScratchArrival(code, record);
    };
    const uint32_t entry = site - LengthOf(prologue);
    CodeWriter code(entry);
    prologue(code);
    code.NopsUntil(site).StoreByte(record.OriginalRan(), 1).Return(4);
    code.Commit();
    return entry;
}

// The end of the skipped code and the continuation: the game's code jumps over breakpoints
// to the continuation, which records the registers and returns to the start-up. A jump that
// misses the continuation by a few bytes stops at a breakpoint.
void WriteContinuation(CodeWriter& code, uint32_t continuation, const RecordFields& record)
{
    code.JumpShort(continuation)
        .BreakpointsUntil(continuation)
        .Snapshot(record.AtContinuation())
        .StoreByte(record.ContinuationReached(), 1)
        .Return();
}

// Sets the flags to a state no arithmetic on the stack pointer leaves (ZF set) and records the
// registers on reaching the site.
void WriteArrival(CodeWriter& code, const RecordFields& record)
{
    code.MoveImmediate(Reg::Eax, SiteEax).CompareAl(0).Snapshot(record.AtSite());
}

// A routine whose code from the site up to the continuation the game skips with a jump.
uint32_t WriteSkipToStart(uint32_t site, uint32_t continuation, const RecordFields& record)
{
    auto prologue = [&](CodeWriter& code) { WriteArrival(code, record); };
    const uint32_t entry = site - LengthOf(prologue);
    CodeWriter code(entry);
    prologue(code);
    code.NopsUntil(site).MoveImmediate(Reg::Eax, 1).StoreByte(record.OriginalRan(), 1);
    WriteContinuation(code, continuation, record);
    code.Commit();
    return entry;
}

// A routine working on the start-up object in ESI: unless its state is already 5, the game's
// code puts it into the front-end state before the continuation.
uint32_t WriteForceStateFive(uint32_t site, uint32_t continuation, const RecordFields& record)
{
    auto prologue = [&](CodeWriter& code) { WriteArrival(code, record); };
    const uint32_t entry = site - LengthOf(prologue);
    CodeWriter code(entry);
    prologue(code);
    code.NopsUntil(site)
        .LoadLowByte(Reg::Eax, WorkingObject, StateOffset)
        .CompareAl(StartedState)
        .JumpIfEqual(continuation)
        .StoreByteAt(WorkingObject, StateOffset, FrontEndState)
        .StoreByte(record.OriginalRan(), 1);
    WriteContinuation(code, continuation, record);
    code.Commit();
    return entry;
}

// The game's start-up: keeps the caller's registers, calls the routine with the start-up
// object in ESI (and the stack argument when it takes one), recording the registers before
// and after. It takes its stack pointer back from the record, so that a routine returning
// with the wrong stack shows in the record instead of ending the process.
void WriteStartUp(QuickStartSite site, uint32_t entry, bool takesArgument)
{
    const RecordFields record(site);
    CodeWriter code(StartUpRoutine(site));
    code.Push(Reg::Ebp)
        .Push(Reg::Ebx)
        .Push(Reg::Esi)
        .Push(Reg::Edi)
        .MoveImmediate(Reg::Ebx, StartUpEbx)
        .MoveImmediate(Reg::Ebp, StartUpEbp)
        .MoveImmediate(Reg::Edi, StartUpEdi)
        .MoveImmediate(WorkingObject, StartUpObjectAddress)
        .Snapshot(record.BeforeCall());
    if (takesArgument)
        code.PushImmediate(StartUpArgument);
    const uint32_t stackPointer = record.BeforeCall() + offsetof(RegisterSnapshot, Esp);
    code.Call(entry)
        .Snapshot(record.AfterCall())
        .Load(Reg::Esp, stackPointer)
        .Pop(Reg::Edi)
        .Pop(Reg::Esi)
        .Pop(Reg::Ebx)
        .Pop(Reg::Ebp)
        .Return();
    if (code.Size() > RoutineSpacing)
        throw std::length_error("a start-up routine runs into the next");
    code.Commit();
}

void WriteSite(QuickStartSite site, fk::Edition edition)
{
    const uint32_t address = QuickStartSiteAddress(site, edition);
    if (address == 0)
        return;
    const RecordFields record(site);
    switch (site) {
    case QuickStartSite::ReplaceWithStart: WriteStartUp(site, WriteReplaceWithStart(address, record), true); return;
    case QuickStartSite::StartBeforeEpilogue:
        WriteStartUp(site, WriteStartBeforeEpilogue(address, record), true);
        return;
    case QuickStartSite::StartBeforeReturn: WriteStartUp(site, WriteStartBeforeReturn(address, record), true); return;
    case QuickStartSite::SkipToStart:
        WriteStartUp(site, WriteSkipToStart(address, Column(SkipToStartContinuation, edition), record), false);
        return;
    case QuickStartSite::ForceStateFive:
        WriteStartUp(site, WriteForceStateFive(address, Column(ForceStateFiveContinuation, edition), record), false);
        return;
    }
}

} // namespace

uint32_t QuickStartSiteAddress(QuickStartSite site, fk::Edition edition)
{
    switch (site) {
    case QuickStartSite::ReplaceWithStart: return Column(ReplaceWithStartSite, edition);
    case QuickStartSite::StartBeforeEpilogue: return Column(StartBeforeEpilogueSite, edition);
    case QuickStartSite::StartBeforeReturn: return Column(StartBeforeReturnSite, edition);
    case QuickStartSite::SkipToStart: return Column(SkipToStartSite, edition);
    case QuickStartSite::ForceStateFive: return Column(ForceStateFiveSite, edition);
    }
    return 0;
}

void WriteQuickStartSites(fk::Edition edition)
{
    for (QuickStartSite site : QuickStartSites)
        WriteSite(site, edition);
    ClearQuickStartRecords();
}

uint32_t StartUpRoutine(QuickStartSite site)
{
    return QuickStartCodeBase + IndexOf(site) * RoutineSpacing;
}

QuickStartRecord& QuickStartRecordOf(QuickStartSite site)
{
    return *static_cast<QuickStartRecord*>(host::Ptr(RecordAddress(site)));
}

StartUpObject& QuickStartObject()
{
    return *static_cast<StartUpObject*>(host::Ptr(StartUpObjectAddress));
}

void ClearQuickStartRecords()
{
    for (QuickStartSite site : QuickStartSites)
        std::memset(&QuickStartRecordOf(site), 0, sizeof(QuickStartRecord));
    std::memset(&QuickStartObject(), 0, sizeof(StartUpObject));
}

} // namespace testbed
