#include "testbed_clock.h"
#include <x86intrin.h>
#include "forgekit/testbed_time.h"

namespace {

bool counting = false;
int depth = 0;
uint64_t ticks = 0;

} // namespace

TestbedClock::TestbedClock()
{
    if (counting && depth++ == 0)
        start_ = __rdtsc();
}

TestbedClock::~TestbedClock()
{
    if (counting && --depth == 0)
        ticks += __rdtsc() - start_;
}

namespace fk {

void CountTestbedTime(bool on)
{
    counting = on;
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
