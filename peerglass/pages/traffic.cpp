/*
 * Writes the overlay text about the traffic locomotion of the player's contact car. WriteText goes
 * from the player to the car and its locomotion, then the helpers go on to the AI, its lanes and
 * their roads, reading fields at fixed offsets through host::Read. The car, locomotion, AI and
 * both lanes are tested for null before their own fields are read, so a missing one drops only the
 * lines that depend on it. The page keeps no state of its own between calls.
 */
#include "traffic.h"
#include "contact_car.h"
#include "frame/host.h"
#include "frame/siblings.h"
#include "core/host_objects.h"
#include "core/name_keys.h"
#include "core/page_text_forms.h"

namespace {

// Handed over whole with the direction vector, so the entries have to stay in X, Y, Z order.
const wchar_t* const DirectionLabels[3] = {L"Contact car traffic locomotion direction X: ",
    L"Contact car traffic locomotion direction Y: ", L"Contact car traffic locomotion direction Z: "};

// Gives the pointer stored at the offset, not the address of the field. A member embedded in the
// object, such as an intersection's key, needs the offset added to the object's address instead.
const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

uint32_t Unsigned(const void* object, uint32_t offset)
{
    return host::Read<uint32_t>(object, offset);
}

// "0x" and the pointer, or "null".
void WritePointerOrNull(page_text::Line& line, const void* pointer)
{
    if (!pointer) {
        line.Append(L"null");
        return;
    }
    line.Append(L"0x");
    WritePointer(line, pointer);
}

// A pointer line whose value is "null" for a null pointer.
void WritePointerLine(page_text::Line& line, const wchar_t* label, const void* pointer)
{
    line.Append(label);
    WritePointerOrNull(line, pointer);
    line.Append(L"\n");
}

// "0x", the road, " (", its Waylore name, ")". Waylore is taken to name every road; should it
// not, the road shows "null" rather than the page reading through a null text.
void WriteRoadLine(page_text::Line& line, const wchar_t* label, const void* road)
{
    line.Append(label).Append(L"0x");
    WritePointer(line, road);
    line.Append(L" (").Narrow(WayloreRoadName(road)).Append(L")\n");
}

// "0x", the intersection, " (", the name of its key as Lexicant gives it, ")"; or "null". A key
// Lexicant knows no name for leaves the brackets empty, as the Position page's key names do.
void WriteIntersectionLine(page_text::Line& line, const wchar_t* label, const void* crossing)
{
    line.Append(label);
    WritePointerOrNull(line, crossing);
    // The key's address is computed from the intersection, so a null one must end at "null"
    // without brackets.
    if (crossing) {
        line.Append(L" (");
        WriteKeyName(
            line, reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(crossing) + intersection::Key));
        line.Append(L")");
    }
    line.Append(L"\n");
}

// The lane must not be null: its road is read at once, and WriteAILines makes the test.
void WriteLaneRoadLines(page_text::Line& line, const void* lane)
{
    const void* road = Pointer(lane, traffic_lane::Road);
    WriteRoadLine(line, L"Contact car traffic locomotion AI lane road: ", road);
    WriteIntersectionLine(line, L"Contact car traffic locomotion AI lane road start intersection: ",
        Pointer(road, road::StartIntersection));
    WriteIntersectionLine(
        line, L"Contact car traffic locomotion AI lane road end intersection: ", Pointer(road, road::EndIntersection));
    WriteUnsignedLine(line, L"Contact car traffic locomotion AI lane road lanes: ", Unsigned(road, road::LaneCount));
    WriteUnsignedLine(
        line, L"Contact car traffic locomotion AI lane road segments: ", Unsigned(road, road::SegmentCount));
    // Read from the lane itself, while the two counts above come from its road.
    WriteUnsignedLine(
        line, L"Contact car traffic locomotion AI lane maximum cars: ", Unsigned(lane, traffic_lane::MaximumCars));
}

void WriteAILines(page_text::Line& line, const void* ai)
{
    WriteFloatLine(line, L"Contact car traffic locomotion AI speed: ", host::Read<float>(ai, traffic_ai::Speed));
    const void* previous = Pointer(ai, traffic_ai::PreviousLane);
    WritePointerLine(line, L"Contact car traffic locomotion AI previous lane: ", previous);
    // Without a previous lane the road line is left out altogether, not shown as "null".
    if (previous)
        WriteRoadLine(
            line, L"Contact car traffic locomotion AI previous lane road: ", Pointer(previous, traffic_lane::Road));
    // A null current lane shows as a zero pointer, not as "null".
    const void* lane = Pointer(ai, traffic_ai::Lane);
    line.Append(L"Contact car traffic locomotion AI lane: 0x");
    WritePointer(line, lane);
    line.Append(L"\n");
    // Only the road details depend on the lane. The index, segment and intersection below are read
    // from the AI, so they are written even when the lane is null.
    if (lane)
        WriteLaneRoadLines(line, lane);
    WriteUnsignedLine(line, L"Contact car traffic locomotion AI lane index: ", Unsigned(ai, traffic_ai::LaneIndex));
    const void* segment = Pointer(ai, traffic_ai::Segment);
    line.Append(L"Contact car traffic locomotion AI segment: 0x");
    WritePointer(line, segment);
    line.Append(L" (").Narrow(WayloreSegmentName(segment)).Append(L")\n");
    WriteUnsignedLine(
        line, L"Contact car traffic locomotion AI segment index: ", Unsigned(ai, traffic_ai::SegmentIndex));
    WriteIntersectionLine(
        line, L"Contact car traffic locomotion AI intersection: ", Pointer(ai, traffic_ai::Intersection));
    // The flag's line carries the intersection's label as well.
    WriteYesNoLine(line, L"Contact car traffic locomotion AI intersection: ",
        (host::Read<uint8_t>(ai, traffic_ai::Flags) & 1) != 0);
}

// Needs a locomotion that is not null, which WriteText checks before calling.
void WriteLocomotionLines(page_text::Line& line, const void* locomotion)
{
    WriteFloatLine(line, L"Contact car traffic locomotion position: ",
        host::Read<float>(locomotion, traffic_locomotion::Position));
    WriteUnsignedLine(line, L"Contact car traffic locomotion count: ", Unsigned(locomotion, traffic_locomotion::Count));
    WriteVectorLines(line, DirectionLabels, host::Read<Vector3>(locomotion, traffic_locomotion::Direction));
    WriteFloatLine(
        line, L"Contact car traffic locomotion length: ", host::Read<float>(locomotion, traffic_locomotion::Length));
    // Signed, unlike the count above: stored bits 0xFFFFFFFF show here as -1, where an unsigned
    // line would show 4294967295.
    WriteSignedLine(
        line, L"Contact car traffic locomotion index: ", host::Read<int32_t>(locomotion, traffic_locomotion::Index));
    const void* ai = Pointer(locomotion, traffic_locomotion::AI);
    // Written before the test, so a locomotion without an AI still shows "null" here and the text
    // ends there.
    WritePointerLine(line, L"Contact car traffic locomotion AI: ", ai);
    if (ai)
        WriteAILines(line, ai);
}

} // namespace

const wchar_t* CDebugModeTraffic::GetName()
{
    return L"traffic";
}

void CDebugModeTraffic::WriteText(PageText& text)
{
    // The base writes the header line, so it comes first and remains even when there is no player.
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    const void* player = PlayerCharacter();
    if (!player)
        return;
    // This call both writes the car's line and returns the car, so no separate line is needed
    // before the early return.
    const void* car = WriteContactCarLine(line, player);
    if (!car)
        return;
    const void* locomotion = Pointer(car, car::TrafficLocomotion);
    WritePointerLine(line, L"Contact car traffic locomotion: ", locomotion);
    if (locomotion)
        WriteLocomotionLines(line, locomotion);
}
