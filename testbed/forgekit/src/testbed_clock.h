#pragma once
// Counts the ticks from its making to its end into the testbed's time, when counting is on;
// nested clocks count once.
#include <cstdint>

class TestbedClock {
public:
    TestbedClock();
    ~TestbedClock();
    TestbedClock(const TestbedClock&) = delete;
    TestbedClock& operator=(const TestbedClock&) = delete;

private:
    uint64_t start_ = 0;
};
