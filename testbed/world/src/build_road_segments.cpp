// Road segments on the traffic roads, named for Waylore, and the road segments of loaded regions.
#include <algorithm>
#include <cstddef>
#include "builder.h"
#include "forgekit/testbed.h"
#include "host_layouts.h"

namespace world {

namespace {

// The order is that of Corners: name c is read into Corners[c].
const char* const CornerFields[4] = {"p0", "p1", "p2", "p3"};

// Mirrors a layout with 4-byte pointers, so members must keep their order and size. Unknown04
// spans 0x04 to 0x28 and is there only to put Road in its place; corner c starts at 0x30 + 12 * c.
struct HostRoadSegment {
    void** VirtualTable; // 0x00
    uint8_t Unknown04[0x24];
    void* Road; // 0x28
    uint32_t Unknown2c;
    Vector3 Corners[4]; // 0x30 p0, 0x3c p1, 0x48 p2, 0x54 p3
};
// These stop a build whose layout has shifted. With 8-byte pointers, for example, Road would land
// at 0x30.
static_assert(offsetof(HostRoadSegment, Road) == 0x28);
static_assert(offsetof(HostRoadSegment, Corners) == 0x30);
static_assert(offsetof(HostRoadSegment, Corners) + 3 * sizeof(Vector3) == 0x54);

// The box around the four corners.
BoundingBox CornerBox(const Vector3 (&corners)[4])
{
    // Starts from a corner and not from zero, which would pull the origin into the box: corners
    // with x of 10, 14, 12 and 11 must give 10 to 14, not 0 to 14.
    BoundingBox box {corners[0], corners[0]};
    for (const Vector3& p : corners) {
        box.Min = {std::min(box.Min.x, p.x), std::min(box.Min.y, p.y), std::min(box.Min.z, p.z)};
        box.Max = {std::max(box.Max.x, p.x), std::max(box.Max.y, p.y), std::max(box.Max.z, p.z)};
    }
    return box;
}

} // namespace

// Each bound falls back on its own, so a file may give "min" and keep the fallback's "max". The
// box is stored under the entity's address, and a second call for the same entity replaces it.
void Builder::ReadBoundingBox(Fields& fields, const void* entity, const BoundingBox& fallback)
{
    BoundingBox box = fallback;
    if (std::optional<Fields> given = fields.Object("box", "bounding box")) {
        box.Min = given->Vector("min", fallback.Min);
        box.Max = given->Vector("max", fallback.Max);
        given->Finish();
    }
    state_.BoundingBoxes[entity] = box;
}

// Roads are looked up by id in roads_, so they must be registered there before this runs. A
// segment may leave out its name, road and id.
void Builder::BuildRoadSegments(Fields& top)
{
    for (Fields& fields : top.Objects("roadSegments", "road segment")) {
        auto* segment = Make<HostRoadSegment>(fields, "RoadSegment");
        roadSegments_.insert(segment);
        if (fields.Has("name"))
            fk::NameSegment(segment, fields.Text("name", ""));
        if (fields.Has("road")) {
            const std::string road = fields.Text("road", "");
            const auto found = roads_.find(road);
            // An empty id is refused without regard to what roads_ holds.
            if (road.empty() || found == roads_.end())
                fields.Fail("road", "no road has the id \"" + road + "\"");
            segment->Road = found->second;
        }
        for (int c = 0; c < 4; ++c)
            segment->Corners[c] = fields.Vector(CornerFields[c], {});
        // Must follow the corner loop, because the fallback box is computed from the corners just
        // read.
        ReadBoundingBox(fields, segment, CornerBox(segment->Corners));
        const std::string id = fields.Text("id", "");
        // Segments share one set of ids with cars and other entities. emplace leaves an existing
        // entry untouched and reports false, which is how a duplicate is noticed.
        if (!id.empty() && !entities_.emplace(id, segment).second)
            fields.Fail("id", "another car or entity has the id \"" + id + "\"");
        fields.Finish();
    }
}

// The segments are named by id and resolved through Entity; the array keeps the file's order, one
// pointer for each name.
void Builder::BuildRegionRoadSegments(Fields& region, HostLoadedRegion& made)
{
    const auto segments = region.Texts("roadSegments");
    made.RoadSegmentCount = static_cast<uint32_t>(segments.size());
    made.RoadSegments = static_cast<void**>(arena_.Allocate(static_cast<uint32_t>(segments.size() * sizeof(void*))));
    for (size_t s = 0; s < segments.size(); ++s)
        made.RoadSegments[s] = Entity(segments[s].first, segments[s].second);
}

} // namespace world
