// The host's run-time type cast and the type descriptors of the trigger volume classes,
// answered from the host-style type information the world's objects carry. They stand for the
// host's own code, so their time is the testbed's.
#include "testbed_clock.h"
#include "world/world.h"

extern "C" {

// The source type plays no part: the host's classes derive singly, so the cast only looks
// for the target class in the object's hierarchy.
void* DynamicCast(void* object, int, const void*, const void* targetType, int)
{
    const TestbedClock clock;
    return world::CastHostObject(object, targetType);
}

const void* RectTriggerVolumeType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(".?AVRectTriggerVolume@@");
}

const void* TriggerVolumeTypeOf(const void*)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(".?AVTriggerVolume@@");
}

} // extern "C"
