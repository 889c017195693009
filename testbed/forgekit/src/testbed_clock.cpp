#include "testbed_clock.h"
#include <x86intrin.h>
#include "forgekit/testbed_time.h"

bool testbedCounting = false;

namespace {

int depth = 0;
uint64_t ticks = 0;

} // namespace

void TestbedClock::Start()
{
    if (depth++ == 0)
        start_ = __rdtsc();
}

void TestbedClock::Stop()
{
    if (--depth == 0)
        ticks += __rdtsc() - start_;
}

namespace fk {

void CountTestbedTime(bool on)
{
    testbedCounting = on;
    depth = 0;
}

uint64_t TestbedTicks()
{
    return ticks;
}

uint64_t Ticks()
{
    return __rdtsc();
}

} // namespace fk
