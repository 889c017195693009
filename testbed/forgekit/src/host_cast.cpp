// The host's run-time type cast and the type descriptors of the trigger volume classes,
// answered from the host-style type information the world's objects carry. They stand for the
// host's own code, so their time is the testbed's.
#include "host_call_log.h"
#include "testbed_clock.h"
#include "world/world.h"

extern "C" {

// The source type plays no part: the host's classes derive singly, so the cast only looks
// for the target class in the object's hierarchy.
void* DynamicCast(void* object, int, const void* sourceType, const void* targetType, int)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("DynamicCast", {object, sourceType, targetType});
    return world::CastHostObject(object, targetType);
}

const void* RectTriggerVolumeType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("RectTriggerVolumeType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(".?AVRectTriggerVolume@@");
}

const void* TriggerVolumeTypeOf(const void* rectType)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("TriggerVolumeTypeOf", {rectType});
    return world::HostTypeDescriptor(".?AVTriggerVolume@@");
}

} // extern "C"
