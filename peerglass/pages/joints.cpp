#include "joints.h"
#include "draw_primitives.h"
#include "frame/host.h"
#include "frame/siblings.h"
#include "host_objects.h"
#include "page_text_forms.h"
#include "screen_label.h"
#include "style.h"

namespace {

constexpr int AxesRenderState = 1;

uint32_t JointCount(const void* pose)
{
    return host::Read<uint32_t>(host::Read<const void*>(pose, pose::Counts), pose::Count);
}

Matrix4 JointWorld(const void* pose, uint32_t i)
{
    const void* joints = host::Read<const void*>(pose, pose::Joints);
    return host::Read<Matrix4>(joints, i * pose::JointSize + pose::JointWorld);
}

} // namespace

void CDebugModeJoints::DrawJointAxes(FindJoints find)
{
    JointSet joints;
    if (!find(joints))
        return;
    void* ctx = GetRenderContext();
    const int previous = GetRenderState(ctx);
    SetRenderState(ctx, AxesRenderState);
    const uint32_t count = JointCount(joints.pose);
    for (uint32_t i = 0; i < count; ++i)
        DrawAxes(JointWorld(joints.pose, i), Style().JointAxisSize);
    SetRenderState(ctx, previous);
}

void CDebugModeJoints::DrawPageAndJointLabels(float aspect, void* font, FindJoints find)
{
    CDebugMode::DrawWithFont(aspect, font);
    JointSet joints;
    if (!find(joints))
        return;
    const void* scene = WorldScene();
    if (!scene || !host::Read<const void*>(scene, world_scene::MainView))
        return;
    ScreenLabel labels(font, LabelKind::Joint);
    const void* records = host::Read<const void*>(joints.skeleton, skeleton::Records);
    const uint32_t count = JointCount(joints.pose);
    for (uint32_t i = 0; i < count; ++i) {
        const auto* key = reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(records) +
                                                           i * skeleton::RecordSize + skeleton::RecordKey);
        const Matrix4 world = JointWorld(joints.pose, i);
        labels.Draw({world.m[3][0], world.m[3][1], world.m[3][2]}, NarrowToWide(LexicantName(key)));
    }
}
