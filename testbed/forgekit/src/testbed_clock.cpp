/*
 * Switches the clocks' counting and reads their total, which builds up across switches.
 */
#include "testbed_clock.h"
#include "forgekit/testbed_time.h"

namespace fk {

void CountTestbedTime(bool on)
{
    testbed_clock::counting = on;
    testbed_clock::depth = 0;
}

uint64_t TestbedTicks()
{
    return testbed_clock::ticks;
}

uint64_t Ticks()
{
    return __rdtsc();
}

} // namespace fk
