// The Traffic page over the traffic car the player stands on, each text written out in full.
#include "support/testbed_fixture.h"

namespace {

// A city bus the player stands on, on bridge_road between market_cross and an intersection
// whose key nobody knows; the page's lines come from the bus's locomotion.
const std::string kRoads = R"(
  "cars": [{"id": "bus", "address": "0x1C000800", "name": "city_bus"}],
  "player": {
    "standingOnCar": true,
    "shadowVolume": {"object": {"simState": {"entity": "bus"}}}
  },
  "intersections": [
    {"id": "marketCross", "address": "0x1C003000", "name": "market_cross"},
    {"id": "riverCross", "address": "0x1C003200", "key": "0x0000000000000ABC"}
  ],
  "roads": [
    {"id": "bridgeRoad", "address": "0x1C003400", "name": "bridge_road", "start": "marketCross",
     "end": "riverCross", "lanes": 3, "segments": 5},
    {"id": "ringRoad", "address": "0x1C003440", "name": "ring_road", "start": "riverCross", "end": "marketCross"}
  ],
  "lanes": [
    {"id": "bridgeRoadSouth", "address": "0x1C003500", "road": "bridgeRoad", "maximumCars": 4},
    {"id": "ringRoadWest", "address": "0x1C003540", "road": "ringRoad", "maximumCars": 2}
  ],
  "roadSegments": [
    {"id": "bridge2", "address": "0x1C003600", "name": "bridge_road_2", "road": "bridgeRoad"},
    {"id": "bridgeRamp", "address": "0x1C003680", "road": "bridgeRoad"}
  ],)";

// A fragment without braces, so that PageWith can append more fields to the same object. Its car
// field refers to the id "bus" from kRoads. The fractions are exact in binary and print without
// rounding, and the index of -2 shows that this number is written as signed.
const std::string kLocomotion = R"("id": "busTraffic", "address": "0x1C004000", "car": "bus", "position": 0.75,
   "count": 4, "direction": [0.0, 0.0, -1.0], "length": 62.5, "index": -2)";

// PageWith builds a world around the bus and hands over to PageText, which opens the page and
// reads one frame. Tests that need another world load it themselves and call PageText directly.
class TrafficPage : public TestbedTest {
protected:
    // The page with the bus driven by a locomotion of the given extra fields.
    std::wstring PageWith(const std::string& locomotionFields)
    {
        // The pieces join into one JSON object: kRoads ends with a comma, so the locomotion array
        // can follow it, while kLocomotion ends without one. Extra fields must therefore begin
        // with their own comma, as in ', "ai": {...}', or be empty.
        fk::LoadWorldText(
            "{" + kRoads + R"( "trafficLocomotions": [{)" + kLocomotion + locomotionFields + "}]}", "traffic.json");
        // The world has to be loaded by now, since PageText reads whatever world is in place.
        return PageText();
    }

    // Loads no world itself, so a caller that skips that step gets the page of whatever the
    // fixture starts with.
    std::wstring PageText()
    {
        Load({"Peerglass"});
        StartAndBuild();
        // Ten steps back from the off entry: the first R reaches page 22 and the tenth page 13,
        // the number in the expected headers.
        Press("RRRRRRRRRR");
        return FrameText();
    }
};

// The lines that kLocomotion and the bus produce, shared by the tests that call PageWith. A change
// to a value in kLocomotion has to be repeated here. Being a plain pointer, it must be wrapped in
// std::wstring before a literal can be added with +.
const wchar_t* const kLocomotionLines = L"Debug mode: traffic (13/22)\n"
                                        L"Contact car: 0x1C000800 (city_bus)\n"
                                        L"Contact car traffic locomotion: 0x1C004000\n"
                                        L"Contact car traffic locomotion position: 0.750000\n"
                                        L"Contact car traffic locomotion count: 4\n"
                                        L"Contact car traffic locomotion direction X: 0.000000\n"
                                        L"Contact car traffic locomotion direction Y: 0.000000\n"
                                        L"Contact car traffic locomotion direction Z: -1.000000\n"
                                        L"Contact car traffic locomotion length: 62.500000\n"
                                        L"Contact car traffic locomotion index: -2\n";

// Every line: the previous lane's road, the lane's road with its intersections (one of them
// without a name), the segment's Waylore name, and the two lines with the intersection's label.
TEST_F(TrafficPage, ShowsTheLocomotionItsAIAndTheRoadsOfBothLanes)
{
    // The lines follow the ids in kRoads: previousLane ringRoadWest leads to ringRoad at
    // 0x1C003440, and lane bridgeRoadSouth to bridgeRoad at 0x1C003400, from which come its two
    // intersections, 3 lanes and 5 segments. The maximum of 4 cars belongs to the lane itself. The
    // last two lines share a label: the first is the pointer, the second the flag.
    EXPECT_EQ(PageWith(R"(, "ai": {"address": "0x1C004400", "speed": 11.25, "previousLane": "ringRoadWest",
                 "lane": "bridgeRoadSouth", "laneIndex": 2, "segment": "bridge2", "segmentIndex": 1,
                 "intersection": "marketCross", "flags": 1})"),
        std::wstring(kLocomotionLines)
            + L"Contact car traffic locomotion AI: 0x1C004400\n"
              L"Contact car traffic locomotion AI speed: 11.250000\n"
              L"Contact car traffic locomotion AI previous lane: 0x1C003540\n"
              L"Contact car traffic locomotion AI previous lane road: 0x1C003440 (ring_road)\n"
              L"Contact car traffic locomotion AI lane: 0x1C003500\n"
              L"Contact car traffic locomotion AI lane road: 0x1C003400 (bridge_road)\n"
              L"Contact car traffic locomotion AI lane road start intersection: 0x1C003000 (market_cross)\n"
              L"Contact car traffic locomotion AI lane road end intersection: 0x1C003200 ()\n"
              L"Contact car traffic locomotion AI lane road lanes: 3\n"
              L"Contact car traffic locomotion AI lane road segments: 5\n"
              L"Contact car traffic locomotion AI lane maximum cars: 4\n"
              L"Contact car traffic locomotion AI lane index: 2\n"
              L"Contact car traffic locomotion AI segment: 0x1C003600 (bridge_road_2)\n"
              L"Contact car traffic locomotion AI segment index: 1\n"
              L"Contact car traffic locomotion AI intersection: 0x1C003000 (market_cross)\n"
              L"Contact car traffic locomotion AI intersection: yes\n");
}

// No previous lane: "null" and no road line for it. A segment Waylore has no name for shows
// "null"; no intersection shows "null"; the flag's line shows bit 0 only.
TEST_F(TrafficPage, WithoutPreviousLaneOrIntersectionTheirLinesShowNull)
{
    // 254 is binary 11111110, every bit of the byte but bit 0, so a test for a nonzero value would
    // wrongly give "yes". The ring road states neither lanes nor segments in kRoads, and its lines
    // show 1 for both. An unnamed segment prints "(null)" where an unnamed intersection prints
    // "()".
    EXPECT_EQ(PageWith(R"(, "ai": {"address": "0x1C004400", "speed": 3.5, "lane": "ringRoadWest",
                 "segment": "bridgeRamp", "flags": 254})"),
        std::wstring(kLocomotionLines)
            + L"Contact car traffic locomotion AI: 0x1C004400\n"
              L"Contact car traffic locomotion AI speed: 3.500000\n"
              L"Contact car traffic locomotion AI previous lane: null\n"
              L"Contact car traffic locomotion AI lane: 0x1C003540\n"
              L"Contact car traffic locomotion AI lane road: 0x1C003440 (ring_road)\n"
              L"Contact car traffic locomotion AI lane road start intersection: 0x1C003200 ()\n"
              L"Contact car traffic locomotion AI lane road end intersection: 0x1C003000 (market_cross)\n"
              L"Contact car traffic locomotion AI lane road lanes: 1\n"
              L"Contact car traffic locomotion AI lane road segments: 1\n"
              L"Contact car traffic locomotion AI lane maximum cars: 2\n"
              L"Contact car traffic locomotion AI lane index: 0\n"
              L"Contact car traffic locomotion AI segment: 0x1C003680 (null)\n"
              L"Contact car traffic locomotion AI segment index: 0\n"
              L"Contact car traffic locomotion AI intersection: null\n"
              L"Contact car traffic locomotion AI intersection: no\n");
}

// A null current lane is a zero pointer, not "null", and its road lines are left out.
TEST_F(TrafficPage, ANullLaneIsAZeroPointerWithoutItsRoadLines)
{
    // Without a lane the page also leaves out the maximum cars, then goes on with the lane index,
    // which does not depend on the pointer. That index, 4294967295, is written as unsigned, unlike
    // the locomotion's -2. The intersection is set while its flag is not given, so the pointer
    // line and the "no" below it are independent of each other.
    EXPECT_EQ(PageWith(R"(, "ai": {"address": "0x1C004400", "previousLane": "bridgeRoadSouth",
                 "laneIndex": 4294967295, "segment": "bridge2", "segmentIndex": 3, "intersection": "riverCross"})"),
        std::wstring(kLocomotionLines)
            + L"Contact car traffic locomotion AI: 0x1C004400\n"
              L"Contact car traffic locomotion AI speed: 0.000000\n"
              L"Contact car traffic locomotion AI previous lane: 0x1C003500\n"
              L"Contact car traffic locomotion AI previous lane road: 0x1C003400 (bridge_road)\n"
              L"Contact car traffic locomotion AI lane: 0x00000000\n"
              L"Contact car traffic locomotion AI lane index: 4294967295\n"
              L"Contact car traffic locomotion AI segment: 0x1C003600 (bridge_road_2)\n"
              L"Contact car traffic locomotion AI segment index: 3\n"
              L"Contact car traffic locomotion AI intersection: 0x1C003200 ()\n"
              L"Contact car traffic locomotion AI intersection: no\n");
}

// A traffic car without AI (parked in traffic) ends with the AI line showing "null".
TEST_F(TrafficPage, ACarWithoutAIEndsWithTheAILine)
{
    // The empty string leaves the locomotion object without an "ai" field. The nine lines from the
    // locomotion and its car must still come before the final "null".
    EXPECT_EQ(PageWith(""), std::wstring(kLocomotionLines) + L"Contact car traffic locomotion AI: null\n");
}

// One world that breaks the chain from player to car to locomotion at some link, with the text
// expected up to that link.
struct ShortCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // A complete JSON object, unlike the fragments that PageWith joins.
    const char* world;
    // The whole page with its header; nothing is put in front of it.
    const wchar_t* text;
};

// Kept apart from TrafficPage, whose TEST_F tests have no parameter, while PageText is still
// inherited.
class TrafficPageShort : public TrafficPage, public testing::WithParamInterface<ShortCase> { };

// Goes around PageWith, which would always add the bus, its roads and a locomotion, the very
// objects these cases take away.
TEST_P(TrafficPageShort, StopsAtTheFirstMissingObject)
{
    fk::LoadWorldText(GetParam().world, "traffic.json");
    EXPECT_EQ(PageText(), GetParam().text);
}

// The cases go one link further each time. Without a player only the header appears. In
// NotStandingOnACar the shadow volume leads to the bus and a locomotion exists, yet the missing
// standingOnCar alone makes the contact car null. In the last case standingOnCar is 2, so a
// nonzero value other than 1 also counts; the bus is found, but no locomotion drives it.
INSTANTIATE_TEST_SUITE_P(Cases, TrafficPageShort,
    testing::Values(
        ShortCase {"NoPlayer", R"({"cars": [{"id": "bus", "name": "city_bus"}]})", L"Debug mode: traffic (13/22)\n"},
        ShortCase {"NotStandingOnACar",
            R"({"cars": [{"id": "bus", "name": "city_bus"}],
                      "player": {"shadowVolume": {"object": {"simState": {"entity": "bus"}}}},
                      "trafficLocomotions": [{"car": "bus"}]})",
            L"Debug mode: traffic (13/22)\n"
            L"Contact car: null\n"},
        ShortCase {"ACarTrafficDoesNotDrive",
            R"({"cars": [{"id": "bus", "address": "0x1C000800", "name": "city_bus"}],
                      "player": {"standingOnCar": 2, "shadowVolume": {"object": {"simState": {"entity": "bus"}}}}})",
            L"Debug mode: traffic (13/22)\n"
            L"Contact car: 0x1C000800 (city_bus)\n"
            L"Contact car traffic locomotion: null\n"}),
    [](const testing::TestParamInfo<ShortCase>& info) { return info.param.name; });

// Ties the page to the example world, so a change to its player, its roads or the traffic of the
// sedan must be carried over to this text.
TEST_F(TrafficPage, TheSampleWorldShowsTheFamilyCarsTraffic)
{
    // Calls fk::LoadWorld with a full path instead of the fixture's LoadWorld, which the other
    // tests give a bare file name. The directory macro must expand to a string literal, because it
    // is joined to "/world.json" by writing the two side by side.
    fk::LoadWorld(ZORB_EXAMPLES_DIR "/world.json");
    EXPECT_EQ(PageText(),
        L"Debug mode: traffic (13/22)\n"
        L"Contact car: 0x1C000800 (family_sedan)\n"
        L"Contact car traffic locomotion: 0x1C00A000\n"
        L"Contact car traffic locomotion position: 0.500000\n"
        L"Contact car traffic locomotion count: 2\n"
        L"Contact car traffic locomotion direction X: 1.000000\n"
        L"Contact car traffic locomotion direction Y: 0.000000\n"
        L"Contact car traffic locomotion direction Z: 0.000000\n"
        L"Contact car traffic locomotion length: 24.000000\n"
        L"Contact car traffic locomotion index: 0\n"
        L"Contact car traffic locomotion AI: 0x1C00A400\n"
        L"Contact car traffic locomotion AI speed: 4.000000\n"
        L"Contact car traffic locomotion AI previous lane: 0x1C009540\n"
        L"Contact car traffic locomotion AI previous lane road: 0x1C009440 (mill_lane)\n"
        L"Contact car traffic locomotion AI lane: 0x1C009500\n"
        L"Contact car traffic locomotion AI lane road: 0x1C009400 (quay_street)\n"
        L"Contact car traffic locomotion AI lane road start intersection: 0x1C009000 (harbour_cross)\n"
        L"Contact car traffic locomotion AI lane road end intersection: 0x1C009200 (mill_square)\n"
        L"Contact car traffic locomotion AI lane road lanes: 2\n"
        L"Contact car traffic locomotion AI lane road segments: 3\n"
        L"Contact car traffic locomotion AI lane maximum cars: 6\n"
        L"Contact car traffic locomotion AI lane index: 0\n"
        L"Contact car traffic locomotion AI segment: 0x1C00A880 (quay_street_2)\n"
        L"Contact car traffic locomotion AI segment index: 1\n"
        L"Contact car traffic locomotion AI intersection: 0x1C009200 (mill_square)\n"
        L"Contact car traffic locomotion AI intersection: no\n");
}

} // namespace
