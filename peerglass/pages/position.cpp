#include "position.h"
#include <cmath>
#include "contact_car.h"
#include "frame/host.h"
#include "host_objects.h"
#include "host_type_names.h"
#include "name_keys.h"
#include "page_text_forms.h"

namespace {

constexpr float TwoPi = 6.2831855f;

const wchar_t* const PosLabels[3] = {L"Pos X: ", L"Pos Y: ", L"Pos Z: "};
const wchar_t* const ContactPosLabels[3] = {L"Contact pos X: ", L"Contact pos Y: ", L"Contact pos Z: "};
const wchar_t* const JointPosLabels[3] = {L"Contact skeleton joint pos X: ", L"Contact skeleton joint pos Y: ",
                                          L"Contact skeleton joint pos Z: "};
const wchar_t* const RelativePosLabels[3] = {L"Relative pos X: ", L"Relative pos Y: ", L"Relative pos Z: "};
const wchar_t* const ShadowUpLabels[3] = {L"Shadow up X: ", L"Shadow up Y: ", L"Shadow up Z: "};
const wchar_t* const ShadowPosLabels[3] = {L"Shadow pos X: ", L"Shadow pos Y: ", L"Shadow pos Z: "};
const wchar_t* const MoveSpeedLabels[3] = {L"Move speed X: ", L"Move speed Y: ", L"Move speed Z: "};
const wchar_t* const CarRelativePosLabels[3] = {L"Contact car relative pos X: ", L"Contact car relative pos Y: ",
                                                L"Contact car relative pos Z: "};

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

Vector3 ReadVector(const void* object, uint32_t offset)
{
    return host::Read<Vector3>(object, offset);
}

const NameKey* KeyAt(const void* object, uint32_t offset)
{
    return reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(object) + offset);
}

// The last loaded region, in array order, whose entity array holds the entity; or null.
const void* RegionHolding(const void* entity)
{
    const void* scene = WorldScene();
    const auto count = host::Read<uint32_t>(scene, world_scene::RegionCount);
    const void* regions = Pointer(scene, world_scene::Regions);
    const void* found = nullptr;
    for (uint32_t r = 0; r < count; ++r) {
        const void* region = Pointer(regions, r * 4);
        const auto entities = host::Read<uint32_t>(region, loaded_region::EntityCount);
        const void* array = Pointer(region, loaded_region::Entities);
        for (uint32_t e = 0; e < entities; ++e) {
            if (Pointer(array, e * 4) == entity) {
                found = region;
                break;
            }
        }
    }
    return found;
}

void WriteEntityLine(PageText& text, const void* entity)
{
    text << L"Shadow collision entity: 0x";
    WritePointer(text, entity);
    text << L" (";
    WriteKeyName(text, KeyAt(entity, collision_entity::Key));
    if (const void* region = RegionHolding(entity)) {
        text << L" (";
        WriteKeyName(text, KeyAt(region, loaded_region::Key));
        text << L")";
    }
    text << L") (";
    WriteClassName(text, entity);
    text << L")\n";
}

void WriteSimStateLines(PageText& text, const void* sim)
{
    text << L"Shadow sim state: 0x";
    WritePointer(text, sim);
    text << L" (";
    WriteClassName(text, sim);
    text << L")\n";
    WriteUnsignedLine(text, L"Shadow sim state type: ", host::Read<uint32_t>(sim, sim_state::Type));
    text << L"Shadow physics object: ";
    WriteReference(text, Pointer(sim, sim_state::PhysicsObject));
    text << L"\n";
    WriteEntityLine(text, Pointer(sim, sim_state::Entity));
}

void WriteShadowLines(PageText& text, const void* player)
{
    const void* volume = Pointer(player, character::ShadowVolume);
    text << L"Shadow collision volume: ";
    WriteReference(text, volume);
    text << L"\n";
    if (!volume)
        return;
    WriteSignedLine(text, L"Shadow collision volume object reference index: ",
                    host::Read<int32_t>(volume, collision_volume::ObjectReferenceIndex));
    const void* object = Pointer(volume, collision_volume::Object);
    text << L"Shadow collision object: 0x";
    WritePointer(text, object);
    text << L" (";
    WriteKeyName(text, KeyAt(object, collision_object::Key));
    text << L") (";
    WriteClassName(text, object);
    text << L")\n";
    if (const void* sim = Pointer(object, collision_object::SimState))
        WriteSimStateLines(text, sim);
}

void WriteJointLines(PageText& text, const void* player)
{
    const void* joint = Pointer(player, character::ContactJoint);
    text << L"Contact skeleton joint: ";
    if (!joint) {
        text << L"null\n";
        return;
    }
    text << L"0x";
    WritePointer(text, joint);
    text << L"\n";
    WriteVectorLines(text, JointPosLabels, ReadVector(joint, skeleton_joint::Position));
}

// The character's node, its child, then the transform block.
const void* TransformBlock(const void* player)
{
    const void* node = Pointer(player, character::SceneNode);
    return Pointer(Pointer(node, scene_node::Next), scene_node::Next);
}

// The forward row's angle about the vertical, in [0, 2 pi).
float Heading(const void* block)
{
    const Vector3 forward = ReadVector(block, transform_block::Forward);
    float heading = static_cast<float>(std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)));
    if (heading < 0.0f)
        heading += TwoPi;
    return heading;
}

void WriteSpeedLines(PageText& text, void* player)
{
    const Vector3 move = ReadVector(player, character::MoveSpeed);
    WriteVectorLines(text, MoveSpeedLabels, move);
    WriteFloatLine(text, L"Move speed: ", std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z));
    WriteFloatLine(text, L"Walk speed: ", host::Read<float>(player, character::WalkSpeed));
    WriteFloatLine(text, L"Walk speed 2: ", CharacterWalkSpeed2(player));
    WriteYesNoLine(text, L"Sprinting: ", host::Read<uint8_t>(player, character::Sprinting) != 0);
}

void WriteContactCarLines(PageText& text, const void* player)
{
    const void* car = WriteContactCarLine(text, player);
    if (!car)
        return;
    Matrix4 m;
    const auto transform = host::Read<Matrix4>(car, car::Transform);
    InvertMatrix(&m, &transform, 0);
    const Vector3 p = ReadVector(player, character::Position);
    Vector3 relative;
    float* out[3] = {&relative.x, &relative.y, &relative.z};
    for (int k = 0; k < 3; ++k)
        *out[k] = p.x * m.m[0][k] + p.y * m.m[1][k] + p.z * m.m[2][k] + m.m[3][k];
    WriteVectorLines(text, CarRelativePosLabels, relative);
}

} // namespace

const wchar_t* CDebugModePosition::GetName()
{
    return L"position";
}

void CDebugModePosition::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    void* player = PlayerCharacter();
    if (!player)
        return;
    WriteVectorLines(text, PosLabels, ReadVector(player, character::Position));
    WriteVectorLines(text, ContactPosLabels, ReadVector(player, character::ContactPosition));
    WriteShadowLines(text, player);
    WriteJointLines(text, player);
    const void* block = TransformBlock(player);
    WriteVectorLines(text, RelativePosLabels, ReadVector(block, transform_block::Translation));
    Vector3 up, position;
    CharacterShadowFrame(player, &up, &position);
    WriteVectorLines(text, ShadowUpLabels, up);
    WriteVectorLines(text, ShadowPosLabels, position);
    WriteFloatLine(text, L"Relative rotation: ", Heading(block));
    WriteFloatLine(text, L"Relative target rotation: ", host::Read<float>(player, character::TargetRotation));
    WriteSpeedLines(text, player);
    text << L"Action button: ";
    WriteReference(text, Pointer(player, character::ActionButton));
    text << L"\n";
    WriteContactCarLines(text, player);
}
