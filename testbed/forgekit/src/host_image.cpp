// The host game's code and data region, real memory at [0x400000, 0x700000).
#include <cstring>
#include "forgekit/testbed.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

constexpr uint8_t Breakpoint = 0xCC;  // stray execution stops at once

bool MapHostImage()
{
    void* base = reinterpret_cast<void*>(fk::HostImageBase);
    const size_t size = fk::HostImageEnd - fk::HostImageBase;
#if defined(_WIN32)
    // The launcher program reserves the region with a section of its own.
    MEMORY_BASIC_INFORMATION info{};
    if (!VirtualQuery(base, &info, sizeof info) || info.State != MEM_COMMIT)
        return false;
    DWORD old = 0;
    if (!VirtualProtect(base, size, PAGE_EXECUTE_READWRITE, &old))
        return false;
#else
    void* mapped = mmap(base, size, PROT_READ | PROT_WRITE | PROT_EXEC,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (mapped != base)
        return false;
#endif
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
