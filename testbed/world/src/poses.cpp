// What the game does with the world's characters' skeletons and poses when asked.
#include "host_layouts.h"
#include "world/world.h"

namespace world {

void* HeldAnimation(void* holder)
{
    return holder ? static_cast<HostAnimationHolder*>(holder)->Animation : nullptr;
}

const PoseDriverExtras* PoseDriver(const void* driver)
{
    const auto& drivers = Current().PoseDrivers;
    const auto found = drivers.find(driver);
    return found == drivers.end() ? nullptr : &found->second;
}

void UpdatePose(const void* driver)
{
    const PoseDriverExtras* extras = PoseDriver(driver);
    if (!extras)
        return;
    HostPoseJoint* joints = static_cast<HostPose*>(extras->Pose)->Joints;
    for (size_t i = 0; i < extras->Posed.size(); ++i)
        joints[i].World = extras->Posed[i];
}

} // namespace world
