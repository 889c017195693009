#include "character_joints.h"
#include "frame/host.h"
#include "core/host_objects.h"

const wchar_t* CDebugModeCharacterJoints::GetName()
{
    return L"character joints";
}

// The game poses the skeleton from the animation and updates the pose before the joints are
// read, on every call.
bool CDebugModeCharacterJoints::PosedJoints(JointSet& joints)
{
    void* player = PlayerCharacter();
    if (!player)
        return false;
    void* animation = CharacterAnimation(host::Read<void*>(player, character::AnimationHolder));
    if (!animation)
        return false;
    void* driver = host::Read<void*>(player, character::SceneNode);
    void* skeleton = PoseSkeleton(driver);
    void* pose = PoseJoints(driver);
    SkeletonApply(skeleton, host::CallSlot<void*>(animation, animation::ApplyValueSlot));
    PoseDriverUpdate(driver);
    joints = {skeleton, pose};
    return true;
}

void CDebugModeCharacterJoints::DrawWithFont(float aspect, void* font)
{
    DrawPageAndJointLabels(aspect, font, &PosedJoints);
}

void CDebugModeCharacterJoints::DrawWorldB()
{
    DrawJointAxes(&PosedJoints);
}
