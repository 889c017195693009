#pragma once
// Counts the ticks from its making to its end into the testbed's time, when counting is on;
// nested clocks count once. Inline, so that a clock costs a test of the flag when not counting:
// the allocator makes one for every block.
#include <cstdint>
#include <x86intrin.h>

namespace testbed_clock {
inline bool counting = false;
inline int depth = 0;
inline uint64_t ticks = 0;
} // namespace testbed_clock

class TestbedClock {
public:
    TestbedClock()
    {
        if (testbed_clock::counting && testbed_clock::depth++ == 0)
            start_ = __rdtsc();
    }
    ~TestbedClock()
    {
        if (testbed_clock::counting && --testbed_clock::depth == 0)
            testbed_clock::ticks += __rdtsc() - start_;
    }
    TestbedClock(const TestbedClock&) = delete;
    TestbedClock& operator=(const TestbedClock&) = delete;

private:
    uint64_t start_ = 0;
};
