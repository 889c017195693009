/*
 * Hands out memory for host objects at 32-bit addresses inside one fixed mapping, made on first
 * use. Reserve claims ranges the caller names below PlacedEnd, while Allocate moves next_ up
 * through the rest towards ArenaEnd. Clear zeroes what both gave out and keeps the mapping, so
 * earlier pointers then lead to memory that is given out again.
 */
#include "arena.h"
#include <cstdio>
#include <cstring>

#include "forgekit/platform.h"

namespace world {

namespace {

constexpr uint32_t Alignment = 16;

std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace

Arena& TheArena()
{
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static Arena* arena = new Arena;
    return *arena;
}

bool Arena::Map()
{
    // A failed mapping leaves this false, so the next request tries again.
    if (mapped_)
        return true;
    void* base = reinterpret_cast<void*>(static_cast<uintptr_t>(ArenaBase));
    const size_t size = ArenaEnd - ArenaBase;
    mapped_ = platform::MapFixed(base, size, false);
    return mapped_;
}

void* Arena::At(uint32_t address) const
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(address));
}

void* Arena::Allocate(uint32_t size)
{
    if (!Map())
        throw ArenaFull("the world's memory at " + Hex(ArenaBase) + " is not available");
    // Rounded in 64 bits, so a size near 4 GiB cannot wrap to a small one; 20 becomes 32.
    const uint64_t aligned = (uint64_t {size} + Alignment - 1) / Alignment * Alignment;
    if (aligned > ArenaEnd - next_)
        throw ArenaFull("the world's host objects need more than the " + std::to_string((ArenaEnd - PlacedEnd) >> 20)
            + " MiB from " + Hex(PlacedEnd));
    void* memory = At(next_);
    next_ += static_cast<uint32_t>(aligned);
    return memory;
}

std::string Arena::Reserve(uint32_t address, uint32_t size)
{
    // Comparing size with the room left avoids overflow here and in the overlap test's address +
    // size.
    if (address < ArenaBase || address >= PlacedEnd || size > PlacedEnd - address)
        return "address " + Hex(address) + " is outside " + Hex(ArenaBase) + "-" + Hex(PlacedEnd);
    if (address % 4 != 0)
        return "address " + Hex(address) + " is not a multiple of 4";
    // Ends are exclusive, so ranges may touch.
    for (int i = 0; i < placedCount_; ++i)
        if (address < placed_[i].end && placed_[i].start < address + size)
            return "address " + Hex(address) + " overlaps the object at " + Hex(placed_[i].start);
    if (placedCount_ == static_cast<int>(sizeof placed_ / sizeof placed_[0]))
        return "too many objects with addresses";
    if (!Map())
        return "the world's memory at " + Hex(ArenaBase) + " is not available";
    placed_[placedCount_++] = {address, address + size};
    return "";
}

void Arena::Clear()
{
    if (!mapped_)
        return;
    for (int i = 0; i < placedCount_; ++i)
        std::memset(At(placed_[i].start), 0, placed_[i].end - placed_[i].start);
    // Needs next_ as the end of what was allocated, so the reset comes after.
    std::memset(At(PlacedEnd), 0, next_ - PlacedEnd);
    placedCount_ = 0;
    next_ = PlacedEnd;
}

} // namespace world
