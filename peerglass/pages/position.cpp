/*
 * Writes the player character's position page by reading host objects at byte offsets and
 * appending labelled lines to the page text. WriteText lets the base class write first, stops if
 * there is no player, and otherwise passes one Line through the helpers, so call order is line
 * order. The transform block is looked up once and serves both the relative position and the
 * heading. A missing shadow volume, joint or contact car ends only its own helper, and the
 * sections after it still appear.
 */
#include "position.h"
#include <cmath>
#include "contact_car.h"
#include "frame/host.h"
#include "core/host_objects.h"
#include "core/host_type_names.h"
#include "core/name_keys.h"
#include "core/page_text_forms.h"

namespace {

constexpr float TwoPi = 6.2831855f;

// Each label triple is in X, Y, Z order to match the vector it is written with, and each label
// brings its own colon and space.
const wchar_t* const PosLabels[3] = {L"Pos X: ", L"Pos Y: ", L"Pos Z: "};
const wchar_t* const ContactPosLabels[3] = {L"Contact pos X: ", L"Contact pos Y: ", L"Contact pos Z: "};
const wchar_t* const JointPosLabels[3]
    = {L"Contact skeleton joint pos X: ", L"Contact skeleton joint pos Y: ", L"Contact skeleton joint pos Z: "};
const wchar_t* const RelativePosLabels[3] = {L"Relative pos X: ", L"Relative pos Y: ", L"Relative pos Z: "};
const wchar_t* const ShadowUpLabels[3] = {L"Shadow up X: ", L"Shadow up Y: ", L"Shadow up Z: "};
const wchar_t* const ShadowPosLabels[3] = {L"Shadow pos X: ", L"Shadow pos Y: ", L"Shadow pos Z: "};
const wchar_t* const MoveSpeedLabels[3] = {L"Move speed X: ", L"Move speed Y: ", L"Move speed Z: "};
const wchar_t* const CarRelativePosLabels[3]
    = {L"Contact car relative pos X: ", L"Contact car relative pos Y: ", L"Contact car relative pos Z: "};

// Reads the pointer stored at a byte offset, so nested calls follow a chain of objects. The result
// can be null, which callers test where a field is optional.
const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

Vector3 ReadVector(const void* object, uint32_t offset)
{
    return host::Read<Vector3>(object, offset);
}

// Unlike Pointer, this reads nothing: the key lies inside the object, so its address is the
// object's plus the byte offset.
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
        // Array elements are 4-byte host pointers, so region 3 is read at byte 12; the entity
        // array below is stepped the same way.
        const void* region = Pointer(regions, r * 4);
        const auto entities = host::Read<uint32_t>(region, loaded_region::EntityCount);
        const void* array = Pointer(region, loaded_region::Entities);
        for (uint32_t e = 0; e < entities; ++e) {
            if (Pointer(array, e * 4) == entity) {
                found = region;
                // Leaves only the inner loop. If regions 1 and 3 both hold the entity, region 3
                // still replaces region 1.
                break;
            }
        }
    }
    return found;
}

// The region's name nests inside the entity's parentheses, as in "0x... (wall (dock)) (class)";
// with no region found, the inner pair is left out entirely.
void WriteEntityLine(page_text::Line& line, const void* entity)
{
    line.Append(L"Shadow collision entity: 0x");
    WritePointer(line, entity);
    line.Append(L" (");
    WriteKeyName(line, KeyAt(entity, collision_entity::Key));
    if (const void* region = RegionHolding(entity)) {
        line.Append(L" (");
        WriteKeyName(line, KeyAt(region, loaded_region::Key));
        line.Append(L")");
    }
    line.Append(L") (");
    WriteClassName(line, entity);
    line.Append(L")\n");
}

// Needs a non-null sim, which WriteShadowLines tests before calling. The entity line comes last
// because it follows a pointer held by this state.
void WriteSimStateLines(page_text::Line& line, const void* sim)
{
    line.Append(L"Shadow sim state: 0x");
    WritePointer(line, sim);
    line.Append(L" (");
    WriteClassName(line, sim);
    line.Append(L")\n");
    WriteUnsignedLine(line, L"Shadow sim state type: ", host::Read<uint32_t>(sim, sim_state::Type));
    line.Append(L"Shadow physics object: ");
    WriteReference(line, Pointer(sim, sim_state::PhysicsObject));
    line.Append(L"\n");
    WriteEntityLine(line, Pointer(sim, sim_state::Entity));
}

void WriteShadowLines(page_text::Line& line, const void* player)
{
    const void* volume = Pointer(player, character::ShadowVolume);
    line.Append(L"Shadow collision volume: ");
    WriteReference(line, volume);
    line.Append(L"\n");
    // The volume's own line is already written by now; returning here keeps the reads below from
    // going through null.
    if (!volume)
        return;
    WriteSignedLine(line, L"Shadow collision volume object reference index: ",
        host::Read<int32_t>(volume, collision_volume::ObjectReferenceIndex));
    const void* object = Pointer(volume, collision_volume::Object);
    line.Append(L"Shadow collision object: 0x");
    WritePointer(line, object);
    line.Append(L" (");
    WriteKeyName(line, KeyAt(object, collision_object::Key));
    line.Append(L") (");
    WriteClassName(line, object);
    line.Append(L")\n");
    // An object without a sim state adds no lines at all, unlike a missing volume, whose reference
    // line is still written.
    if (const void* sim = Pointer(object, collision_object::SimState))
        WriteSimStateLines(line, sim);
}

void WriteJointLines(page_text::Line& line, const void* player)
{
    const void* joint = Pointer(player, character::ContactJoint);
    line.Append(L"Contact skeleton joint: ");
    // Tested before the prefix is written, so a missing joint shows as plain "null" without "0x"
    // and its position is not read.
    if (!joint) {
        line.Append(L"null\n");
        return;
    }
    line.Append(L"0x");
    WritePointer(line, joint);
    line.Append(L"\n");
    WriteVectorLines(line, JointPosLabels, ReadVector(joint, skeleton_joint::Position));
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
    // Zero lies along +Z and a quarter turn along +X; the row's length does not matter. Forward
    // (1, 0, 0) gives about 1.571, while (-1, 0, 0) gives -1.571, which the wrap below turns into
    // about 4.712.
    float heading = static_cast<float>(std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)));
    if (heading < 0.0f)
        heading += TwoPi;
    return heading;
}

void WriteSpeedLines(page_text::Line& line, void* player)
{
    const Vector3 move = ReadVector(player, character::MoveSpeed);
    WriteVectorLines(line, MoveSpeedLabels, move);
    // The length of all three components, so vertical movement counts too: (3, 0, 4) gives 5.
    WriteFloatLine(line, L"Move speed: ", std::sqrt(move.x * move.x + move.y * move.y + move.z * move.z));
    WriteFloatLine(line, L"Walk speed: ", host::Read<float>(player, character::WalkSpeed));
    WriteFloatLine(line, L"Walk speed 2: ", CharacterWalkSpeed2(player));
    WriteYesNoLine(line, L"Sprinting: ", host::Read<uint8_t>(player, character::Sprinting) != 0);
}

void WriteContactCarLines(page_text::Line& line, const void* player)
{
    // The returned car decides whether there is anything to measure against; null ends the section
    // after this call.
    const void* car = WriteContactCarLine(line, player);
    if (!car)
        return;
    Matrix4 m;
    const auto transform = host::Read<Matrix4>(car, car::Transform);
    // The inverse takes world positions into the car's own frame, which is what makes the result
    // relative to its rotation as well as its place.
    InvertMatrix(&m, &transform, 0);
    const Vector3 p = ReadVector(player, character::Position);
    Vector3 relative;
    float* out[3] = {&relative.x, &relative.y, &relative.z};
    // Multiplies p as a row vector, with the translation in row 3. For an unrotated car at (10, 0,
    // 5) the inverse's row 3 is (-10, 0, -5), so a player at (12, 0, 5) comes out as (2, 0, 0).
    for (int k = 0; k < 3; ++k)
        *out[k] = p.x * m.m[0][k] + p.y * m.m[1][k] + p.z * m.m[2][k] + m.m[3][k];
    WriteVectorLines(line, CarRelativePosLabels, relative);
}

} // namespace

const wchar_t* CDebugModePosition::GetName()
{
    return L"position";
}

void CDebugModePosition::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    void* player = PlayerCharacter();
    if (!player)
        return;
    WriteVectorLines(line, PosLabels, ReadVector(player, character::Position));
    WriteVectorLines(line, ContactPosLabels, ReadVector(player, character::ContactPosition));
    WriteShadowLines(line, player);
    WriteJointLines(line, player);
    const void* block = TransformBlock(player);
    WriteVectorLines(line, RelativePosLabels, ReadVector(block, transform_block::Translation));
    Vector3 up, position;
    // Fills both vectors in one call, so it has to come before either of the two shadow lines.
    CharacterShadowFrame(player, &up, &position);
    WriteVectorLines(line, ShadowUpLabels, up);
    WriteVectorLines(line, ShadowPosLabels, position);
    WriteFloatLine(line, L"Relative rotation: ", Heading(block));
    // Written as stored: it gets no wrap like the line above, so a negative value shows as
    // negative.
    WriteFloatLine(line, L"Relative target rotation: ", host::Read<float>(player, character::TargetRotation));
    WriteSpeedLines(line, player);
    line.Append(L"Action button: ");
    WriteReference(line, Pointer(player, character::ActionButton));
    line.Append(L"\n");
    WriteContactCarLines(line, player);
}
