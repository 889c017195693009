/*
 * Draws a skeleton's joints in two separate passes, one for the axes and one for the names. Each
 * pass calls the page's find function afresh and stops if it reports nothing, so no skeleton or
 * pose pointer is kept between them. World transforms come from the pose and names from the
 * skeleton, matched by joint index.
 */
#include "joints.h"
#include "core/draw_primitives.h"
#include "frame/host.h"
#include "frame/siblings.h"
#include "core/host_objects.h"
#include "core/screen_label.h"
#include "core/style.h"
#include "core/widened_text.h"

namespace {

constexpr int AxesRenderState = 1;
// 0x30 is 48 bytes, the three rows of four floats that precede the translation.
constexpr uint32_t JointTranslation = pose::JointWorld + 0x30; // the world transform's translation row

uint32_t JointCount(const void* pose)
{
    return host::Read<uint32_t>(host::Read<const void*>(pose, pose::Counts), pose::Count);
}

const void* JointArray(const void* pose)
{
    return host::Read<const void*>(pose, pose::Joints);
}

Matrix4 JointWorld(const void* joints, uint32_t i)
{
    return host::Read<Matrix4>(joints, i * pose::JointSize + pose::JointWorld);
}

Vector3 JointPosition(const void* joints, uint32_t i)
{
    return host::Read<Vector3>(joints, i * pose::JointSize + JointTranslation);
}

} // namespace

void CDebugModeJoints::DrawJointAxes(FindJoints find)
{
    JointSet joints;
    if (!find(joints))
        return;
    void* ctx = GetRenderContext();
    // The state is put back after the loop, so the axes' setting does not leak into whatever is
    // drawn next.
    const int previous = GetRenderState(ctx);
    SetRenderState(ctx, AxesRenderState);
    const uint32_t count = JointCount(joints.pose);
    const void* array = JointArray(joints.pose);
    const float length = Style().JointAxisSize;
    for (uint32_t i = 0; i < count; ++i)
        DrawAxes(JointWorld(array, i), length);
    SetRenderState(ctx, previous);
}

void CDebugModeJoints::DrawPageAndJointLabels(float aspect, void* font, FindJoints find)
{
    CDebugMode::DrawWithFont(aspect, font);
    JointSet joints;
    if (!find(joints))
        return;
    if (!ScreenLabel::HasMainView())
        return;
    ScreenLabel labels(font, LabelKind::Joint);
    const void* records = host::Read<const void*>(joints.skeleton, skeleton::Records);
    const uint32_t count = JointCount(joints.pose);
    const void* array = JointArray(joints.pose);
    for (uint32_t i = 0; i < count; ++i) {
        // Record i names joint i of the pose. The count comes from the pose, so the skeleton needs
        // at least as many records.
        const auto* key = reinterpret_cast<const NameKey*>(
            static_cast<const unsigned char*>(records) + i * skeleton::RecordSize + skeleton::RecordKey);
        // The widened text is a temporary that lives until the whole statement ends, so its
        // pointer stays valid during the draw.
        labels.Draw(JointPosition(array, i), WidenedText(LexicantName(key)).Text());
    }
}
