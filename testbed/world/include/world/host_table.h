#pragma once
// Host-style virtual tables with run-time type information, as every host object carries.
#include <cstdint>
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

// The type descriptor of a host class of the current world, the one its objects' tables lead
// to; the host's run-time cast compares with it.
const void* HostType(const std::string& decoratedName);

// The host's run-time cast of an object to the class of the type descriptor: the object's base
// of that class, or null when it has none.
void* HostDynamicCast(void* object, int32_t tableOffset, const void* targetType);

} // namespace world
