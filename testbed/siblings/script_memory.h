#pragma once
// The memory of the scripts' states: each state under its own limit, and all of a session's
// states together under one cap, of which every mod has a share no other mod can take.
#include <cstddef>
#include <cstdint>
#include "scriptwell.h"

namespace scriptwell {

// What one state's allocator keeps.
struct CStateMemory {
    CScriptStateRecord* Record; // MemoryInUse lives there, where the modules read it
    uint32_t OwnShare = 0;      // bytes of the session's cap no other state can take
    bool Slack = false;         // allocations may go OutsideCallSlack past the limits
};

// Gives the next state opened in the session its own share, while there are shares left.
void GiveShare(CStateMemory& memory);
// Gives back the state's share and what it took from the room the states share; the state is
// closed.
void TakeBackShare(const CStateMemory& memory);

// Lua's allocator for a state; data is its CStateMemory.
void* Allocate(void* data, void* block, size_t oldSize, size_t newSize);

// Frees the blocks still held back once every state is closed.
void FreeHeldBack();

} // namespace scriptwell
