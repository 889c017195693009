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

#if defined(_WIN32)
// The program's own section that holds the region (testbed/host_program/host_image_space.cpp):
// only then is the region free for host bytes and none of it the program's code or data.
bool InHostImageSection(uintptr_t begin, uintptr_t end)
{
    const auto* program = reinterpret_cast<const uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(program);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(program + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (unsigned i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        if (std::memcmp(section->Name, ".hostimg", 8) != 0)
            continue;
        const uintptr_t start = reinterpret_cast<uintptr_t>(program) + section->VirtualAddress;
        return start <= begin && end <= start + section->Misc.VirtualSize;
    }
    return false;
}
#endif

bool MapHostImage()
{
    void* base = reinterpret_cast<void*>(fk::HostImageBase);
    const size_t size = fk::HostImageEnd - fk::HostImageBase;
#if defined(_WIN32)
    if (!InHostImageSection(fk::HostImageBase, fk::HostImageEnd))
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
