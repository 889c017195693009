#pragma once
// Counts the ticks from its making to its end into the testbed's time, when counting is on;
// nested clocks count once. While counting is off a clock is a test of one flag.
#include <cstdint>

extern bool testbedCounting;

class TestbedClock {
public:
    TestbedClock()
    {
        if (testbedCounting)
            Start();
    }
    ~TestbedClock()
    {
        if (testbedCounting)
            Stop();
    }
    TestbedClock(const TestbedClock&) = delete;
    TestbedClock& operator=(const TestbedClock&) = delete;

private:
    void Start();
    void Stop();

    uint64_t start_ = 0;
};
