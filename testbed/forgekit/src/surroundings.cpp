// Forgekit's accessors of the scene's surroundings, answered from the testbed's world.
#include "world/world.h"
#include "host_call_log.h"

extern "C" {

uint32_t InGameplay()
{
    if (LoggingHostCalls())
        LogHostCall("InGameplay");
    return world::Current().InGameplay;
}

void* InteriorRecord()
{
    if (LoggingHostCalls())
        LogHostCall("InteriorRecord");
    return world::Current().InteriorRecord;
}

uint32_t* AnimatedIconCount()
{
    if (LoggingHostCalls())
        LogHostCall("AnimatedIconCount");
    return world::Current().AnimatedIconCount;
}

} // extern "C"
