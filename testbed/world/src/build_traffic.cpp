// Traffic: intersections, roads with their Waylore names, lanes, and the traffic locomotions
// of cars with the AI that drives them; and the ground the intersect manager finds.
#include <map>
#include <utility>
#include "builder.h"
#include "forgekit/testbed.h"
#include "host_layouts.h"

namespace world {

namespace {

// Objects of one kind by the ids the file gives them.
class Ids {
public:
    explicit Ids(const char* kind) : kind_(kind) { }

    // An object without an id is still built, but nothing can refer to it.
    void Add(Fields& fields, void* object)
    {
        const std::string id = fields.Text("id", "");
        if (id.empty())
            return;
        // emplace leaves the first object in place when the id is taken, and its false result is
        // what reports the duplicate.
        if (!objects_.emplace(id, object).second)
            fields.Fail("id", "another " + kind_ + " has the id \"" + id + "\"");
    }

    // The object a field names by id; null when the field is absent.
    void* Find(Fields& fields, const char* name) const
    {
        // Absence is tested apart from an empty text: Add stores no empty id, so a field given as
        // "" fails the lookup instead of meaning null.
        if (!fields.Has(name))
            return nullptr;
        const std::string id = fields.Text(name, "");
        const auto found = objects_.find(id);
        if (found == objects_.end())
            fields.Fail(name, "no " + kind_ + " has the id \"" + id + "\"");
        // This relies on Fail not returning: without a match, found is end() and has no second to
        // read.
        return found->second;
    }

private:
    std::string kind_;
    std::map<std::string, void*> objects_;
};

} // namespace

// Each loop resolves ids only against objects already built, so the order is fixed: intersections,
// roads, lanes and road segments, then the locomotions whose AI names all but the roads. The cars
// must already be in entities_ and cars_, which BuildEntities fills.
void Builder::BuildTraffic(Fields& top)
{
    // These tables last for this call only and each kind has its own, so a road and a lane may
    // share an id. The locomotions' table is used just to refuse duplicates.
    Ids intersections("intersection"), roads("road"), lanes("lane"), locomotions("traffic locomotion");
    for (Fields& fields : top.Objects("intersections", "intersection")) {
        auto* intersection = Make<HostIntersection>(fields, "Intersection");
        intersection->Key = Key(fields);
        intersections.Add(fields, intersection);
        fields.Finish();
    }
    for (Fields& fields : top.Objects("roads", "road")) {
        // A road goes through Place and not Make, so no class is read for it and no virtual table
        // is set.
        auto* road = static_cast<HostRoad*>(Place(fields, sizeof(HostRoad)));
        road->StartIntersection = intersections.Find(fields, "start");
        road->EndIntersection = intersections.Find(fields, "end");
        road->LaneCount = fields.Word("lanes", 1);
        road->SegmentCount = fields.Word("segments", 1);
        fk::NameRoad(road, fields.Text("name", ""));
        roads.Add(fields, road);
        // The local table serves the lanes below; roads_ outlives this call and serves the road
        // segments. Add has already refused a repeated id, so this does not replace an earlier
        // road.
        if (fields.Has("id"))
            roads_[fields.Text("id", "")] = road;
        fields.Finish();
    }
    for (Fields& fields : top.Objects("lanes", "lane")) {
        auto* lane = Make<HostLane>(fields, "TrafficLane");
        lane->Road = roads.Find(fields, "road");
        lane->MaximumCars = fields.Word("maximumCars", 0);
        lanes.Add(fields, lane);
        fields.Finish();
    }
    // A traffic AI names the road segment it is in; the segments lie on the roads above.
    BuildRoadSegments(top);
    for (Fields& fields : top.Objects("trafficLocomotions", "traffic locomotion")) {
        auto* locomotion = Make<HostTrafficLocomotion>(fields, "TrafficLocomotion");
        locomotions.Add(fields, locomotion);
        locomotion->Position = fields.Number("position", 0.0f);
        locomotion->Count = fields.Word("count", 0);
        locomotion->Direction = fields.Vector("direction", {0.0f, 0.0f, 1.0f});
        locomotion->Length = fields.Number("length", 0.0f);
        locomotion->Index = fields.Signed("index", 0);
        locomotion->WorldPosition = fields.Vector("worldPosition", {});
        if (fields.Has("car")) {
            // Entity finds anything in the shared id map, collision entities and road segments
            // included, so membership in cars_ must be checked before the unchecked cast to
            // HostCar below.
            void* car = Entity(fields.PointerOf("car"), fields.Text("car", ""));
            if (!cars_.count(car))
                fields.Fail("car", "a traffic locomotion belongs to one of \"cars\"");
            // The link is written on the car's side; the locomotion gets no pointer back to its
            // car here.
            static_cast<HostCar*>(car)->TrafficLocomotion = locomotion;
        }
        if (std::optional<Fields> given = fields.Object("ai", "traffic AI")) {
            auto* ai = Make<HostTrafficAI>(*given, "TrafficAI");
            ai->Speed = given->Number("speed", 0.0f);
            ai->PreviousLane = lanes.Find(*given, "previousLane");
            ai->Lane = lanes.Find(*given, "lane");
            ai->LaneIndex = given->Word("laneIndex", 0);
            // The segment is found through entities_ and roadSegments_, so BuildRoadSegments has
            // to run before this loop.
            ai->Segment = RoadSegment(*given, "segment");
            ai->SegmentIndex = given->Word("segmentIndex", 0);
            ai->Intersection = intersections.Find(*given, "intersection");
            ai->Flags = static_cast<uint8_t>(given->Word("flags", 0));
            given->Finish();
            locomotion->AI = ai;
        }
        fields.Finish();
    }
}

void* Builder::RoadSegment(Fields& fields, const char* name) const
{
    if (!fields.Has(name))
        return nullptr;
    void* segment = Entity(fields.PointerOf(name), fields.Text(name, ""));
    // The id map also holds cars and collision entities; the set is what tells a segment from
    // those.
    if (!roadSegments_.count(segment))
        fields.Fail(name, "a traffic AI is in one of \"roadSegments\"");
    return segment;
}

// The answer on a miss: a surface type, and outputs written only when the file gives them.
void Builder::BuildGroundMiss(Fields& manager)
{
    // Without a "miss" the state keeps the answer it already had.
    std::optional<Fields> miss = manager.Object("miss", "miss");
    if (!miss)
        return;
    state_.Miss.Surface = miss->Word("surface", 0);
    if (miss->Has("normal"))
        state_.Miss.Normal = miss->Vector("normal", {});
    if (miss->Has("position"))
        state_.Miss.Hit = miss->Vector("position", {});
    miss->Finish();
}

// The intersect manager is always there; where no area lies under a position it finds nothing.
void Builder::BuildGround(Fields& top)
{
    std::optional<Fields> manager = top.Object("intersectManager", "intersect manager");
    // The miss is read first because BuildPlain finishes the fields, and the manager is moved from
    // in that call. EmptyFields stands in when the manager is absent, so BuildPlain does not
    // return null here.
    if (manager)
        BuildGroundMiss(*manager);
    state_.IntersectManager
        = BuildPlain(manager ? std::move(manager) : EmptyFields("intersect manager"), "IntersectManager");
    for (Fields& fields : top.Objects("ground", "ground area")) {
        const std::vector<float> area = fields.Numbers("area", 4, {0.0f, 0.0f, 0.0f, 0.0f});
        // Equal bounds pass, so an area may be a line or a point, as the all-zero default is. [0,
        // 0, 10, 5] is accepted; [10, 0, 0, 5] fails because 10 > 0.
        if (area[0] > area[2] || area[1] > area[3])
            fields.Fail("area", "an area is [x0, z0, x1, z1] with x0 <= x1 and z0 <= z1");
        // The values are given by position, so they must follow the order of GroundArea's members.
        // Without a normal the ground faces straight up.
        GroundArea ground {area[0], area[1], area[2], area[3], fields.Number("height", 0.0f), fields.Word("surface", 0),
            fields.Vector("normal", {0.0f, 1.0f, 0.0f})};
        state_.Ground.push_back(ground);
        fields.Finish();
    }
}

} // namespace world
