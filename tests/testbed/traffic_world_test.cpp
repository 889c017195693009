// The world's traffic and ground: the sample world's traffic car read back at the host's
// offsets, the intersect manager's answers, and the traffic fields a world file may not give.
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

// Loads worlds and checks what they put in host memory, what the ground query answers and which
// traffic files are refused. At reads a field by the object's 32-bit address and a byte offset, so
// the first test can follow pointers from car to locomotion, AI, lane and road using the fixed
// addresses of the sample world. The tests that load a world successfully are plain TESTs without
// the testbed fixture, and each clears its world at the end.
template <typename T>
T At(uint32_t object, uint32_t offset)
{
    return host::Read<T>(host::Ptr(object), offset);
}

TEST(TrafficWorld, TheSampleWorldsPickupIsDrivenByTrafficAsTheHostLaysItOut)
{
    fk::LoadWorld(ZORB_EXAMPLES_DIR "/world.json");
    const uint32_t pickup = 0x1C001000, locomotion = 0x1C009800, ai = 0x1C009C00;
    EXPECT_EQ(At<uint32_t>(pickup, 0x190), locomotion);
    // The same field on two other objects: one points to a different locomotion address and the
    // other is null, so a loader that gave every car the pickup's locomotion would fail.
    EXPECT_EQ(At<uint32_t>(0x1C000800, 0x190), 0x1C00A000u);
    EXPECT_EQ(At<uint32_t>(0x1C001800, 0x190), 0u);
    EXPECT_EQ(At<float>(locomotion, 0x14), 0.25f);
    EXPECT_EQ(At<uint32_t>(locomotion, 0x20), ai);
    EXPECT_EQ(At<uint32_t>(locomotion, 0x330), 3u);
    EXPECT_EQ(At<float>(locomotion, 0x33C), -1.0f);
    EXPECT_EQ(At<float>(locomotion, 0x340), 40.0f);
    EXPECT_EQ(At<int32_t>(locomotion, 0x344), 1);
    EXPECT_EQ(At<float>(locomotion, 0x34C), 112.0f);
    EXPECT_EQ(At<uint32_t>(ai, 0x3C), 0x1C009540u);
    EXPECT_EQ(At<uint32_t>(ai, 0x5C), 0x1C009500u);
    EXPECT_EQ(At<uint32_t>(ai, 0x60), 1u);
    EXPECT_EQ(At<uint32_t>(ai, 0x68), 0x1C00A900u);
    EXPECT_STREQ(fk::SegmentName(host::Ptr(0x1C00A900)), "quay_street_3");
    EXPECT_EQ(At<uint32_t>(ai, 0x6C), 2u);
    EXPECT_EQ(At<float>(ai, 0x74), 8.5f);
    // This is the address the road holds in its first word below, and the object whose name key
    // reads harbour_cross, so AI and road must agree on it.
    EXPECT_EQ(At<uint32_t>(ai, 0x7C), 0x1C009000u);
    EXPECT_EQ(At<uint8_t>(ai, 0x9C), 1u);
    const uint32_t lane = 0x1C009500, road = 0x1C009400;
    EXPECT_EQ(At<uint32_t>(lane, 0x1C), road);
    EXPECT_EQ(At<uint32_t>(lane, 0x24), 6u);
    EXPECT_EQ(At<uint32_t>(road, 0x0), 0x1C009000u);
    EXPECT_EQ(At<uint32_t>(road, 0x4), 0x1C009200u);
    EXPECT_EQ(At<uint32_t>(road, 0xC), 2u);
    EXPECT_EQ(At<uint32_t>(road, 0x18), 3u);
    EXPECT_STREQ(fk::RoadName(host::Ptr(road)), "quay_street");
    const NameKey key = At<NameKey>(0x1C009000, 0xF8);
    EXPECT_STREQ(fk::NameOfKey(key), "harbour_cross");
    fk::ClearWorld();
}

TEST(TrafficWorld, TheIntersectManagerFindsTheFirstAreaUnderAPosition)
{
    // Areas are x0, z0, x1, z1. The two overlap for x from 0 to 10, and each leaves out a field
    // the other gives: the first has no normal, the second no surface, which is expected to read
    // as 0.
    fk::LoadWorldText(R"({"ground": [{"area": [0, 0, 10, 10], "height": 2.5, "surface": 3},
                                     {"area": [0, 0, 20, 10], "height": 4, "normal": [0, 0.8, 0.6]}]})",
        "ground");
    ASSERT_NE(IntersectManager(), nullptr);
    struct Case {
        Vector3 position;
        bool found;
        float height;
        uint32_t surface;
        float normalZ;
    };
    // The point (10, 10) lies on the corner of the first area and inside the second, so edges
    // count as inside and the first area wins with height 2.5. At x = 15 only the second matches.
    // The last two miss by x = 20.5 and z = -1.
    for (const Case& c : {Case {{10, 9, 10}, true, 2.5f, 3, 0.0f}, Case {{15, 9, 0}, true, 4.0f, 0, 0.6f},
             Case {{20.5f, 9, 5}, false, 0, 0, 0}, Case {{5, 9, -1}, false, 0, 0, 0}}) {
        // Neither 0 nor 1, so a query that leaves the flag unwritten fails in both outcomes.
        uint8_t found = 7;
        Vector3 normal {}, hit {};
        const uint32_t surface = IntersectQuery(IntersectManager(), &c.position, &found, &normal, &hit);
        EXPECT_EQ(found, c.found ? 1 : 0) << c.position.x;
        EXPECT_EQ(surface, c.surface) << c.position.x;
        if (c.found) {
            EXPECT_EQ(hit.x, c.position.x);
            // The height comes from the area, not from the 9 passed in, while x and z carry over
            // from the position.
            EXPECT_EQ(hit.y, c.height);
            EXPECT_EQ(hit.z, c.position.z);
            EXPECT_EQ(normal.z, c.normalZ);
        }
    }
    fk::ClearWorld();
}

struct RefusedCase {
    const char* name;
    const char* text;
    const char* message;
};

class TrafficWorldRefused : public testing::TestWithParam<RefusedCase> { };

TEST_P(TrafficWorldRefused, NamesTheFileLineAndField)
{
    try {
        fk::LoadWorldText(GetParam().text, "traffic.json");
        ADD_FAILURE() << "accepted";
    } catch (const fk::WorldError& error) {
        // Wrapped in std::string so that the texts are compared; two const char pointers would be
        // compared as addresses.
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficWorldRefused,
    testing::Values(RefusedCase {"UnknownRoad", "{\"lanes\": [\n  {\"road\": \"bypass\"}]}",
                        "world file traffic.json, line 2, field \"lanes[0].road\": no road has the id \"bypass\""},
        RefusedCase {"IdTwice", "{\"intersections\": [{\"id\": \"x\"},\n  {\"id\": \"x\"}]}",
            "world file traffic.json, line 2, field \"intersections[1].id\": another intersection has the id \"x\""},
        RefusedCase {"DrivenEntity",
            "{\"entities\": [{\"id\": \"bin\"}],\n \"trafficLocomotions\": [{\"car\": \"bin\"}]}",
            "world file traffic.json, line 2, field \"trafficLocomotions[0].car\": a traffic locomotion belongs to one "
            "of \"cars\""},
        RefusedCase {"AIInACar",
            "{\"cars\": [{\"id\": \"bus\"}],\n \"trafficLocomotions\": [{\"ai\": {\"segment\": \"bus\"}}]}",
            "world file traffic.json, line 2, field \"trafficLocomotions[0].ai.segment\": a traffic AI is in one of "
            "\"roadSegments\""},
        RefusedCase {"UnknownAIField", "{\"trafficLocomotions\": [{\"ai\": {\n  \"sped\": 1}}]}",
            "world file traffic.json, line 2, field \"trafficLocomotions[0].ai.sped\": unknown field of a traffic AI"},
        RefusedCase {"AreaTheWrongWayRound", "{\"ground\": [\n  {\"area\": [10, 0, 0, 10]}]}",
            "world file traffic.json, line 2, field \"ground[0].area\": an area is [x0, z0, x1, z1] with x0 <= x1 and "
            "z0 <= z1"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
