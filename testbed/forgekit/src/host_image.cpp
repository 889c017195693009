// The host game's code and data region, real memory at [0x400000, 0x700000).
#include <cstring>
#include "forgekit/testbed.h"
#include "forgekit/platform.h"

namespace {

constexpr uint8_t Breakpoint = 0xCC; // stray execution stops at once

bool MapHostImage()
{
    void* base = reinterpret_cast<void*>(fk::HostImageBase);
    const size_t size = fk::HostImageEnd - fk::HostImageBase;
    if (!platform::TakeHostRegion(base, size))
        return false;
    std::memset(base, Breakpoint, size);
    return true;
}

const bool mapped = MapHostImage();

} // namespace

namespace fk {

bool HostImageMapped()
{
    return mapped;
}

void ResetHostImage()
{
    if (mapped)
        std::memset(reinterpret_cast<void*>(HostImageBase), Breakpoint, HostImageEnd - HostImageBase);
}

} // namespace fk
