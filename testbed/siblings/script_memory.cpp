// The scripts' allocator. A state may hold at most MemoryLimit bytes. The states of a session
// together hold at most SessionMemoryLimit: the first MostOwnShares states opened have OwnShare
// bytes each that only they can use, and what any state holds past its own share comes from the
// room left, which the states share as they ask for it. So a mod that takes all the room it can
// still leaves every other mod its own share.
#include "script_memory.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

namespace scriptwell {
namespace {

// Outside a call (a value converted after it, a finalizer) and while the budget's error is
// made, a state may go this far over its limits, so that neither fails for want of memory.
constexpr uint64_t OutsideCallSlack = 1024 * 1024;
// What an allocation the limits refuse costs of the call's budget: Lua collects all garbage
// before it gives up, so a script that catches the memory error and tries again would otherwise
// spend far more time than its instructions count.
constexpr uint32_t RefusedAllocationCost = 100000;
constexpr uint64_t SharedRoom = uint64_t {SessionMemoryLimit} - uint64_t {MostOwnShares} * OwnShare;

uint32_t sharesGiven = 0;
uint64_t sharedRoomUsed = 0; // what the states hold past their own shares, all together

uint64_t PastOwnShare(const CStateMemory& memory, uint64_t bytes)
{
    return bytes > memory.OwnShare ? bytes - memory.OwnShare : 0;
}

bool Fits(const CStateMemory& memory, uint64_t inUse)
{
    const uint64_t slack = memory.Slack || !memory.Record->Running ? OutsideCallSlack : 0;
    if (inUse > MemoryLimit + slack)
        return false;
    const uint64_t shared
        = sharedRoomUsed - PastOwnShare(memory, memory.Record->MemoryInUse) + PastOwnShare(memory, inUse);
    return shared <= SharedRoom + slack;
}

void Account(CStateMemory& memory, uint64_t inUse)
{
    sharedRoomUsed = sharedRoomUsed - PastOwnShare(memory, memory.Record->MemoryInUse) + PastOwnShare(memory, inUse);
    memory.Record->MemoryInUse = static_cast<uint32_t>(inUse);
}

// Freed blocks are spoilt and held back a while before they go, so that code still using a
// collected state (a coroutine) reads garbage instead of a block given out again.
constexpr size_t HeldBackBlocks = 4096;
constexpr size_t HeldBackBytes = 4 * 1024 * 1024;
std::deque<std::pair<void*, size_t>> heldBack;
size_t heldBackBytes = 0;

void FreeOldest()
{
    std::free(heldBack.front().first);
    heldBackBytes -= heldBack.front().second;
    heldBack.pop_front();
}

void Release(void* block, size_t size)
{
    if (!block)
        return;
    std::memset(block, 0xDD, size);
    heldBack.emplace_back(block, size);
    heldBackBytes += size;
    while (heldBack.size() > HeldBackBlocks || heldBackBytes > HeldBackBytes)
        FreeOldest();
}

} // namespace

void GiveShare(CStateMemory& memory)
{
    if (sharesGiven == MostOwnShares)
        return;
    ++sharesGiven;
    memory.OwnShare = OwnShare;
}

void TakeBackShare(const CStateMemory& memory)
{
    sharedRoomUsed -= PastOwnShare(memory, memory.Record->MemoryInUse);
    if (memory.OwnShare)
        --sharesGiven;
}

void* Allocate(void* data, void* block, size_t oldSize, size_t newSize)
{
    auto* memory = static_cast<CStateMemory*>(data);
    CScriptStateRecord* record = memory->Record;
    const size_t held = block ? oldSize : 0;
    const uint64_t inUse = uint64_t {record->MemoryInUse} - held + newSize;
    if (newSize == 0) {
        Release(block, held);
        Account(*memory, inUse);
        return nullptr;
    }
    if (newSize > held && !Fits(*memory, inUse)) {
        record->InstructionsLeft -= std::min(record->InstructionsLeft, RefusedAllocationCost);
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (!moved)
        return nullptr;
    Account(*memory, inUse);
    return moved;
}

void FreeHeldBack()
{
    while (!heldBack.empty())
        FreeOldest();
}

} // namespace scriptwell
