// Skeletons and poses: the character's, behind its pose driver and animation, and every car's,
// in the joint block the car points to.
#include "builder.h"
#include "logged_slot.h"
#include "host_layouts.h"

namespace world {

namespace {

uint32_t ZB_MEMBER AnimationApplyValue(HostAnimation* animation)
{
    LogSlotCall(fk::WordSlot, animation, AnimationApplyValueSlot);
    return animation->ApplyValue;
}

} // namespace

// One skeleton record (its name key) and one pose joint (its world transform) per joint.
Builder::Joints Builder::BuildJoints(Fields& fields)
{
    std::vector<Fields> joints = fields.Objects("joints", "joint");
    Joints made;
    Fields skeletonFields = EmptyFields("skeleton");
    Fields poseFields = EmptyFields("pose");
    auto* skeleton = Make<HostSkeleton>(skeletonFields, "Skeleton");
    auto* pose = Make<HostPose>(poseFields, "Pose");
    const auto count = static_cast<uint32_t>(joints.size());
    skeleton->Joints = static_cast<HostSkeletonRecord*>(arena_.Allocate(count * sizeof(HostSkeletonRecord)));
    pose->Counts = static_cast<HostPoseCount*>(arena_.Allocate(sizeof(HostPoseCount)));
    pose->Counts->Count = count;
    pose->Joints = static_cast<HostPoseJoint*>(arena_.Allocate(count * sizeof(HostPoseJoint)));
    for (uint32_t i = 0; i < count; ++i) {
        skeleton->Joints[i].Key = Key(joints[i]);
        made.Posed.push_back(Transform(joints[i], "transform"));
        joints[i].Finish();
    }
    made.Skeleton = skeleton;
    made.Pose = pose;
    return made;
}

// A car's joints are posed as the file gives them.
void Builder::BuildCarJoints(Fields& fields, HostCar& car)
{
    Joints joints = BuildJoints(fields);
    for (size_t i = 0; i < joints.Posed.size(); ++i)
        joints.Pose->Joints[i].World = joints.Posed[i];
    auto* block = static_cast<HostCarJointBlock*>(arena_.Allocate(sizeof(HostCarJointBlock)));
    block->Skeleton = joints.Skeleton;
    block->Pose = joints.Pose;
    car.JointBlock = block;
}

// The character's pose holds nothing until its driver is updated; the update writes the
// transforms the file gives.
void Builder::BuildCharacterJoints(Fields& fields, HostCharacter& character)
{
    Joints joints = BuildJoints(fields);
    PoseDriverExtras& driver = state_.PoseDrivers[character.SceneNode];
    driver.Skeleton = joints.Skeleton;
    driver.Pose = joints.Pose;
    driver.Posed = std::move(joints.Posed);
    Fields holderFields = EmptyFields("animation holder");
    auto* holder = Make<HostAnimationHolder>(holderFields, "AnimationHolder");
    if (std::optional<Fields> animation = fields.Object("animation", "animation")) {
        auto* made = Make<HostAnimation>(
            *animation, "Animation", {{AnimationApplyValueSlot, reinterpret_cast<void*>(&AnimationApplyValue)}});
        made->ApplyValue = animation->Word("applyValue", 0);
        animation->Finish();
        holder->Animation = made;
    }
    character.AnimationHolder = holder;
}

} // namespace world
