// The process's memory counters as the modules see them: the world's working set when it
// gives one, else the process's own.
#include "forgekit/testbed.h"
#include "frame/platform.h"
#include "world/world.h"

#if defined(_WIN32)

// The launcher points the modules' imports of the process memory query here.
extern "C" ZB_EXPORT BOOL WINAPI TestbedGetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters,
                                                             DWORD size)
{
    const world::State& state = world::Current();
    if (state.WorkingSetFails)
        return FALSE;
    if (!GetProcessMemoryInfo(process, counters, size))
        return FALSE;
    if (state.WorkingSet)
        counters->WorkingSetSize = *state.WorkingSet;
    return TRUE;
}

void* fk::ProcessMemoryQuery()
{
    return reinterpret_cast<void*>(&TestbedGetProcessMemoryInfo);
}

#else

namespace {

// The resident size from /proc/self/statm, the second number, in pages.
bool OwnWorkingSet(uint32_t* size)
{
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return false;
    unsigned long total = 0, resident = 0;
    const bool read = std::fscanf(file, "%lu %lu", &total, &resident) == 2;
    std::fclose(file);
    if (!read)
        return false;
    *size = static_cast<uint32_t>(resident * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)));
    return true;
}

} // namespace

extern "C" ZB_EXPORT bool TestbedProcessWorkingSet(uint32_t* size)
{
    const world::State& state = world::Current();
    if (state.WorkingSetFails)
        return false;
    if (!state.WorkingSet)
        return OwnWorkingSet(size);
    *size = *state.WorkingSet;
    return true;
}

void* fk::ProcessMemoryQuery()
{
    return nullptr;
}

#endif
