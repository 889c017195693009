/*
 * Outlines the road segments of the loaded regions and supplies names for their labels. The two
 * jobs take separate routes: DrawWorldB walks the scene's region arrays itself, while
 * GetEntityCount and GetEntity expose the road segment list of a given block, and GetEntityLabel
 * turns one segment into text.
 */
#include "road_segments.h"
#include <cwchar>
#include "core/draw_primitives.h"
#include "frame/host.h"
#include "frame/siblings.h"
#include "core/host_objects.h"
#include "core/widened_text.h"

namespace {

constexpr uint32_t OutlineColour = 0xFFFFFF00;
// Seven lines of two ends each; this must change together with the table in DrawOutline.
constexpr int OutlineVertices = 14;
constexpr int OutlineRenderState = 1;

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

Vector3 Midpoint(const Vector3& a, const Vector3& b)
{
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f};
}

// The four sides, a shaft from the middle of p3-p0 to the middle of p1-p2, and two head lines
// from the middles of p0-p1 and p3-p2 to the shaft's tip.
void DrawOutline(void* ctx, const void* segment)
{
    Vector3 p[4];
    for (int c = 0; c < 4; ++c)
        p[c] = host::Read<Vector3>(segment, road_segment::Corners[c]);
    // The arrow points from side p3-p0 towards side p1-p2. With corners (0,0,0), (0,0,4), (2,0,4),
    // (2,0,0) the tip is (1,0,4), the shaft starts at (1,0,0) and the head lines start at (0,0,2)
    // and (2,0,2).
    const Vector3 tip = Midpoint(p[1], p[2]);
    const Vector3 lines[7][2] = {
        {p[0], p[1]},
        {p[1], p[2]},
        {p[2], p[3]},
        {p[3], p[0]},
        {Midpoint(p[3], p[0]), tip},
        {Midpoint(p[0], p[1]), tip},
        {Midpoint(p[3], p[2]), tip},
    };
    void* stream = BeginPrimitives(ctx, nullptr, LineList, ColouredVertexFormat, OutlineVertices, 0);
    // A line list shares no vertices between lines, so a corner is sent again for each line that
    // meets it.
    for (const auto& line : lines) {
        for (const Vector3& end : line) {
            SetVertexColour(stream, OutlineColour, 0);
            AddPosition(stream, end.x, end.y, end.z);
        }
    }
    EndPrimitives(ctx, stream);
}

} // namespace

const wchar_t* CDebugModeRoadSegments::GetName()
{
    return L"road segments";
}

// Without a world scene there are no loaded regions to outline.
void CDebugModeRoadSegments::DrawWorldB()
{
    const void* scene = WorldScene();
    if (!scene)
        return;
    void* ctx = GetRenderContext();
    // Kept so the state can be put back after the last segment; a return added between here and
    // the end would leave the outline state set.
    const int saved = GetRenderState(ctx);
    SetRenderState(ctx, OutlineRenderState);
    const auto regions = host::Read<uint32_t>(scene, world_scene::RegionCount);
    const void* regionArray = Pointer(scene, world_scene::Regions);
    for (uint32_t r = 0; r < regions; ++r) {
        const void* region = Pointer(regionArray, r * 4);
        const auto segments = host::Read<uint32_t>(region, loaded_region::RoadSegmentCount);
        const void* segmentArray = Pointer(region, loaded_region::RoadSegments);
        for (uint32_t s = 0; s < segments; ++s)
            DrawOutline(ctx, Pointer(segmentArray, s * 4));
    }
    SetRenderState(ctx, saved);
}

uint32_t CDebugModeRoadSegments::GetEntityCount(const void* block)
{
    return ListCount(block, entity_list::RoadSegments);
}

void* CDebugModeRoadSegments::GetEntity(const void* block, uint32_t index)
{
    return ListEntity(block, entity_list::RoadSegments, index);
}

std::wstring CDebugModeRoadSegments::GetEntityLabel(void* segment)
{
    const WidenedText segmentName(WayloreSegmentName(segment));
    const WidenedText roadName(WayloreRoadName(Pointer(segment, road_segment::Road)));
    const size_t segmentLength = std::wcslen(segmentName.Text());
    const size_t roadLength = std::wcslen(roadName.Text());
    std::wstring label;
    // The 3 covers the space and two parentheses: "A12" and "Mill" need 3 + 4 + 3 = 10 characters
    // for "A12 (Mill)".
    label.reserve(segmentLength + roadLength + 3);
    label.append(segmentName.Text(), segmentLength)
        .append(L" (", 2)
        .append(roadName.Text(), roadLength)
        .append(1, L')');
    return label;
}
