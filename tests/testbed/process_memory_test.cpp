// The testbed's process memory query, which the modules' imports of the system's call reach on
// win32: a world that gives a working set answers it alone, without the system.
#include <cstring>
#include "support/testbed_fixture.h"

#if defined(_WIN32)

namespace {

using MemoryQuery = BOOL(WINAPI*)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);

class ProcessMemoryQuery : public TestbedTest {
protected:
    static MemoryQuery Query() { return reinterpret_cast<MemoryQuery>(fk::ProcessMemoryQuery()); }

    static PROCESS_MEMORY_COUNTERS Garbled()
    {
        PROCESS_MEMORY_COUNTERS counters;
        std::memset(&counters, 0xCD, sizeof counters);
        return counters;
    }
};

// The system's answer counts the memory the process has committed, which is never none; the
// world's gives its working set and nothing the world does not say.
TEST_F(ProcessMemoryQuery, AWorldWorkingSetIsTheWholeAnswer)
{
    PROCESS_MEMORY_COUNTERS own = Garbled();
    ASSERT_TRUE(Query()(GetCurrentProcess(), &own, sizeof own));
    EXPECT_GT(own.PagefileUsage, 0u);

    fk::LoadWorldText(R"({"process": {"workingSet": 3221225472}})", "memory world");
    PROCESS_MEMORY_COUNTERS counters = Garbled();
    ASSERT_TRUE(Query()(GetCurrentProcess(), &counters, sizeof counters));
    EXPECT_EQ(counters.cb, sizeof counters);
    EXPECT_EQ(counters.WorkingSetSize, 3221225472u);
    EXPECT_EQ(counters.PeakWorkingSetSize, 3221225472u);
    EXPECT_EQ(counters.PageFaultCount, 0u);
    EXPECT_EQ(counters.PagefileUsage, 0u);
    EXPECT_EQ(counters.PeakPagefileUsage, 0u);
}

TEST_F(ProcessMemoryQuery, ABufferTooSmallForTheCountersFailsAsTheSystemsDoes)
{
    fk::LoadWorldText(R"({"process": {"workingSet": 4096}})", "memory world");
    PROCESS_MEMORY_COUNTERS counters = Garbled();
    SetLastError(0);
    EXPECT_FALSE(Query()(GetCurrentProcess(), &counters, sizeof counters - 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(counters.WorkingSetSize, Garbled().WorkingSetSize);
}

} // namespace

#endif
