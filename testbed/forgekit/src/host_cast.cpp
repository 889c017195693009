// The type descriptors of the trigger volume classes, from the host-style type information the
// world's objects carry.
#include "world/host_table.h"

extern "C" {

const void* RectTriggerVolumeType(int)
{
    return world::HostType(".?AVRectTriggerVolume@@");
}

const void* TriggerVolumeTypeOf(const void*)
{
    return world::HostType(".?AVTriggerVolume@@");
}

} // extern "C"
