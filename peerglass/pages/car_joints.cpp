/*
 * Supplies the player car's skeleton and pose to the inherited joint drawing. Both drawing methods
 * pass CarJoints as the source, so labels and axes come from the same joint block.
 */
#include "car_joints.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"

const wchar_t* CDebugModeCarJoints::GetName()
{
    return L"car joints";
}

bool CDebugModeCarJoints::CarJoints(JointSet& joints)
{
    if (!LevelPlayed())
        return false;
    const void* car = PlayerCar();
    if (!car)
        return false;
    const void* block = host::Read<const void*>(car, car::JointBlock);
    // Assigned only on success; a false return leaves the caller's set untouched.
    joints = {host::Read<const void*>(block, car_joint_block::Skeleton),
        host::Read<const void*>(block, car_joint_block::Pose)};
    return true;
}

void CDebugModeCarJoints::DrawWithFont(float aspect, void* font)
{
    DrawPageAndJointLabels(aspect, font, &CarJoints);
}

void CDebugModeCarJoints::DrawWorldB()
{
    DrawJointAxes(&CarJoints);
}
