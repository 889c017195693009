// Patch objects: each saves the bytes it covers, writes its patch, and puts the bytes back
// when its destructor runs. The owner undoes them through each object's own virtual table.
#include <algorithm>
#include <cstring>
#include <vector>
#include "forgekit/testbed.h"
#include "frame/host.h"
#include "forgekit/platform.h"

namespace {

constexpr uint8_t JumpOpcode = 0xE9;
constexpr uint8_t NopOpcode = 0x90;
constexpr uint8_t ReturnPopOpcode = 0xC2; // ret imm16
constexpr uint32_t ExecuteReadWrite = 0x40;

std::vector<fk::PatchRecord>& Records()
{
    static auto* records = new std::vector<fk::PatchRecord>;
    return *records;
}

uint8_t* Bytes(uint32_t address)
{
    return static_cast<uint8_t*>(host::Ptr(address));
}

void* ZB_MEMBER ForgekitDeletingDestructor(CHackHack* patch, unsigned flags);
// Slot 0 is the deleting destructor, which UndoPatches calls. Begin stores this table in each
// patch object.
void* forgekitTable[] = {reinterpret_cast<void*>(&ForgekitDeletingDestructor)};

// Has to run before the constructor writes to the site, because it copies the bytes found there.
// The caller's address is passed in from the exported constructor, as one taken here would name
// the testbed rather than the module that made the patch.
void Begin(CHackHack* patch, void* owner, uint32_t site, uint32_t length, fk::PatchKind kind, const void* caller)
{
    patch->VirtualTable = forgekitTable;
    patch->Owner = owner;
    patch->Site = site;
    patch->Length = length;
    auto* saved = new std::vector<uint8_t>(Bytes(site), Bytes(site) + length);
    patch->Saved = saved;
    patch->Kind = static_cast<uint32_t>(kind);
    Records().push_back({patch, owner, kind, site, length, platform::ModuleNameAt(caller)});
}

void Restore(CHackHack* patch)
{
    auto* saved = static_cast<std::vector<uint8_t>*>(patch->Saved);
    if (!saved)
        return;
    std::memcpy(Bytes(patch->Site), saved->data(), saved->size());
    delete saved;
    patch->Saved = nullptr;
    auto& records = Records();
    records.erase(
        std::remove_if(records.begin(), records.end(), [patch](const fk::PatchRecord& r) { return r.object == patch; }),
        records.end());
}

size_t mismatchedDestructions = 0;

// Each class's destructor undoes only a patch of its own class: one of another class keeps its
// bytes, and the testbed counts it.
void RestoreAs(CHackHack* patch, fk::PatchKind kind)
{
    if (patch->Kind != static_cast<uint32_t>(kind)) {
        ++mismatchedDestructions;
        return;
    }
    Restore(patch);
}

// Unlike the four class destructors, this one restores a patch of any kind without comparing it.
void* ZB_MEMBER ForgekitDeletingDestructor(CHackHack* patch, unsigned flags)
{
    Restore(patch);
    // Bit 0 asks for the memory to be released too, which suits only an object that came from
    // SupportNew; one embedded in a larger object must be destroyed with the bit clear.
    if (flags & 1)
        SupportDelete(patch);
    return patch;
}

} // namespace

extern "C" {

void ZB_MEMBER CHackHackConstruct(CHackHack* patch, void* owner, uint32_t site, uint32_t size)
{
    // Only saves the bytes; the site still holds its old value when this returns, and the new one
    // is left to be written by others.
    Begin(patch, owner, site, size, fk::PatchKind::Value, __builtin_return_address(0));
}

void ZB_MEMBER CHackJumpHackConstruct(CHackHack* patch, void* owner, uint32_t site, uint32_t target, uint32_t length)
{
    Begin(patch, owner, site, length, fk::PatchKind::Jump, __builtin_return_address(0));
    uint8_t* at = Bytes(site);
    // The jump counts from the end of its five bytes. From site 0x401000 to target 0x402000 that
    // is 0x402000 - 0x401005 = 0xFFB; a target before the site wraps round to a negative distance.
    const int32_t relative = static_cast<int32_t>(target - (site + 5));
    at[0] = JumpOpcode;
    std::memcpy(at + 1, &relative, 4);
    // Fills the rest of the covered range, so a length of 7 ends in two NOPs. The length has to be
    // at least 5, since the jump takes five bytes and Begin saves only length of them.
    std::memset(at + 5, NopOpcode, length > 5 ? length - 5 : 0);
}

void ZB_MEMBER CHackNOPHackConstruct(CHackHack* patch, void* owner, uint32_t site, uint32_t length, int)
{
    Begin(patch, owner, site, length, fk::PatchKind::Nop, __builtin_return_address(0));
    std::memset(Bytes(site), NopOpcode, length);
}

// (owner, site, 3, 0): a three-byte "ret 0", returning at once and removing no arguments.
void ZB_MEMBER CHackReturnHackConstruct(CHackHack* patch, void* owner, uint32_t site, int length, int popped)
{
    Begin(patch, owner, site, static_cast<uint32_t>(length), fk::PatchKind::Return, __builtin_return_address(0));
    uint8_t* at = Bytes(site);
    at[0] = ReturnPopOpcode;
    // The count is stored low byte first: 8 gives C2 08 00, and 0x0104 gives C2 04 01.
    at[1] = static_cast<uint8_t>(popped & 0xFF);
    at[2] = static_cast<uint8_t>((popped >> 8) & 0xFF);
    std::memset(at + 3, NopOpcode, length > 3 ? length - 3 : 0);
}

void ZB_MEMBER CHackHackDestruct(CHackHack* patch)
{
    RestoreAs(patch, fk::PatchKind::Value);
}

void ZB_MEMBER CHackJumpHackDestruct(CHackHack* patch)
{
    RestoreAs(patch, fk::PatchKind::Jump);
}

void ZB_MEMBER CHackNOPHackDestruct(CHackHack* patch)
{
    RestoreAs(patch, fk::PatchKind::Nop);
}

void ZB_MEMBER CHackReturnHackDestruct(CHackHack* patch)
{
    RestoreAs(patch, fk::PatchKind::Return);
}

bool UnprotectMemory(uint32_t, uint32_t, uint32_t* oldProtection)
{
    *oldProtection = ExecuteReadWrite; // the host image is mapped writable and executable
    return true;
}

bool RestoreMemoryProtection(uint32_t, uint32_t, uint32_t)
{
    // UnprotectMemory changed no protection, so there is nothing to put back.
    return true;
}

} // extern "C"

namespace fk {

std::vector<PatchRecord> Patches()
{
    // Answers a copy, which stays valid while patches are made or undone.
    return Records();
}

const char* PatchKindName(PatchKind kind)
{
    switch (kind) {
    case PatchKind::Value: return "value";
    case PatchKind::Nop: return "nop";
    case PatchKind::Return: return "return";
    case PatchKind::Jump: return "jump";
    }
    return "";
}

size_t MismatchedPatchDestructions()
{
    return mismatchedDestructions;
}

void UndoPatches(void* owner)
{
    // Collected first because each destructor erases its own entry from Records(), which would
    // upset a loop running over it.
    std::vector<PatchRecord> mine;
    for (const PatchRecord& record : Records())
        if (record.owner == owner)
            mine.push_back(record);
    // Newest first, so overlapping patches unwind properly. If A saved 55 and wrote E9, and B then
    // saved E9 and wrote 90, undoing B brings back E9 and undoing A brings back 55; the other
    // order would leave E9 behind.
    for (auto it = mine.rbegin(); it != mine.rend(); ++it)
        host::CallSlot<void*>(it->object, 0, 1u);
}

} // namespace fk
