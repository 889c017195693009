// Skeletons and poses of the world's characters: what a pose driver names, and the work the
// modules ask the game to do on them, recorded in GameCalls.
#include "frame/host.h"
#include "host_call_log.h"
#include "services.h"
#include "world/world.h"

extern "C" {

void* CharacterAnimation(void* holder)
{
    if (LoggingHostCalls())
        LogHostCall("CharacterAnimation", {holder});
    return world::HeldAnimation(holder);
}

void* ZB_MEMBER PoseSkeleton(void* driver)
{
    if (LoggingHostCalls())
        LogHostCall("PoseSkeleton", {driver});
    const world::PoseDriverExtras* extras = world::PoseDriver(driver);
    return extras ? extras->Skeleton : nullptr;
}

void* ZB_MEMBER PoseJoints(void* driver)
{
    if (LoggingHostCalls())
        LogHostCall("PoseJoints", {driver});
    const world::PoseDriverExtras* extras = world::PoseDriver(driver);
    return extras ? extras->Pose : nullptr;
}

void ZB_MEMBER SkeletonApply(void* skeleton, void* value)
{
    if (LoggingHostCalls())
        LogHostCall("SkeletonApply", {skeleton, value});
    fk::RecordGameCall("SkeletonApply", {host::Address(skeleton), host::Address(value)});
}

void ZB_MEMBER PoseDriverUpdate(void* driver)
{
    if (LoggingHostCalls())
        LogHostCall("PoseDriverUpdate", {driver});
    fk::RecordGameCall("PoseDriverUpdate", {host::Address(driver)});
    world::UpdatePose(driver);
}

} // extern "C"
