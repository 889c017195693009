// The process's memory counters as the modules see them: the world's working set when it
// gives one, else the process's own.
#include <cstring>
#include "forgekit/testbed.h"
#include "forgekit/platform.h"
#include "world/world.h"

#if defined(_WIN32)

namespace {

// A world that gives a working set stands for the whole process: the counters are answered
// from it without asking the system, the working set and its peak the world's, the counters the
// world does not give zero. A buffer too small for the counters fails as the system's query
// does.
BOOL WorldCounters(uint32_t workingSet, PROCESS_MEMORY_COUNTERS* counters, DWORD size)
{
    if (size < sizeof(PROCESS_MEMORY_COUNTERS)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memset(counters, 0, size);
    counters->cb = size;
    counters->WorkingSetSize = workingSet;
    counters->PeakWorkingSetSize = workingSet;
    return TRUE;
}

} // namespace

// The launcher points the modules' imports of the process memory query here.
extern "C" ZB_EXPORT BOOL WINAPI TestbedGetProcessMemoryInfo(
    HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size)
{
    const world::State& state = world::Current();
    if (state.WorkingSetFails)
        return FALSE;
    if (!state.WorkingSet)
        return GetProcessMemoryInfo(process, counters, size);
    return WorldCounters(*state.WorkingSet, counters, size);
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
