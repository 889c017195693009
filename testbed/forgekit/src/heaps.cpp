// Forgekit's accessors of the game's memory heaps and its sound memory owner.
#include <cstring>
#include "forgekit/testbed.h"
#include "frame/host.h"
#include "world/host_table.h"
#include "world/world.h"
#include "host_call_log.h"

namespace {

// The host's own heap class: its table lies in the host image at the edition's address.
constexpr host::EditionRow HostClassHeapTable {0x5F77B8, 0x5F77B0, 0x5F77A8, 0x5FA210};
constexpr size_t TableWords = 1 + world::HostTableSlots; // the locator word, then the slots

// Copies the heaps' table, with its type information word, to the edition's address and
// points those heaps at it; the host image may have been reset since the world was loaded.
void PlaceHostClassTable(const world::State& state)
{
    if (state.HostClassHeaps.empty() || !fk::HostImageMapped())
        return;
    const uint32_t address = host::Resolve(HostClassHeapTable);
    std::memcpy(host::Ptr(address - 4), state.HostClassHeapTable - 1, TableWords * sizeof(void*));
    for (void* heap : state.HostClassHeaps)
        *static_cast<void**>(heap) = host::Ptr(address);
}

} // namespace

extern "C" {

void* const* HostHeaps()
{
    if (LoggingHostCalls())
        LogHostCall("HostHeaps");
    PlaceHostClassTable(world::Current());
    return world::Current().Heaps;
}

const char* const* HostHeapNames()
{
    if (LoggingHostCalls())
        LogHostCall("HostHeapNames");
    return world::Current().HeapNames;
}

void** SoundMemoryOwner()
{
    if (LoggingHostCalls())
        LogHostCall("SoundMemoryOwner");
    return world::Current().SoundMemoryOwner;
}

} // extern "C"
