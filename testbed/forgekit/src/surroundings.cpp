// Forgekit's accessors of the scene's surroundings, answered from the testbed's world.
#include "world/world.h"

extern "C" {

uint32_t InGameplay()
{
    return world::Current().InGameplay;
}

void* InteriorRecord()
{
    return world::Current().InteriorRecord;
}

uint32_t* AnimatedIconCount()
{
    return world::Current().AnimatedIconCount;
}

} // extern "C"
