#pragma once
// Host-style virtual tables with run-time type information, as every host object carries.
#include <initializer_list>
#include <string>

namespace world {

constexpr int HostTableSlots = 16;

struct SlotFunction {
    int slot;
    void* function;
};

// A table that outlives every world, for the host's objects that exist before any world is
// loaded (its fonts); made anew on each call. Slots not given stop the process, naming the
// class and the slot.
void** PermanentHostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented = {});

} // namespace world
