// The Position page over small worlds, each text written out in full.
#include "support/testbed_fixture.h"

namespace {

// Checks the position page against literal text for four prepared worlds, for a game without a
// player character, and for memory left behind by a frame. Every test follows the same order: the
// world, if there is one, then the module, the start, two presses of T to reach page 2 of 22, and
// the frame. The worlds follow the chain from the collision volume under the character through its
// object and sim state to the entity, each breaking off at a different link or completing it.
struct PositionCase {
    const char* name;
    // The name of a world file, passed to LoadWorld().
    const char* world;
    // The full page, header included, so a line that should have been skipped fails the case as
    // well.
    const wchar_t* text;
};

// Keeps failure output to the case name; GoogleTest would otherwise dump the struct as bytes. It
// has to stay in the same namespace as the struct to be found.
void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

// A null volume skips straight to the joint line, and an object without a sim state does so after
// the object line. A null physics object, by contrast, has its own line and the entity still
// follows. The move speed is the length of all three components: 3, 0 and 4 give 5.000000, and
// 0.5, -0.5 and 0 give 0.707107. A heading just below zero is shown a full turn higher, so it
// rounds to 6.283185 and not to -0.000000. The contact position has no such wrap and keeps its
// minus sign.
const PositionCase kPositionCases[] = {
    {"NullVolumeSkipsToTheJointLine", "position_null_volume.json",
        L"Debug mode: position (2/22)\n"
        L"Pos X: 1.500000\n"
        L"Pos Y: -2.250000\n"
        L"Pos Z: 3.000000\n"
        L"Contact pos X: 0.100000\n"
        L"Contact pos Y: -0.000000\n"
        L"Contact pos Z: -0.250000\n"
        L"Shadow collision volume: null\n"
        L"Contact skeleton joint: null\n"
        L"Relative pos X: 4.000000\n"
        L"Relative pos Y: 5.000000\n"
        L"Relative pos Z: 6.000000\n"
        L"Shadow up X: 0.000000\n"
        L"Shadow up Y: 1.000000\n"
        L"Shadow up Z: 0.000000\n"
        L"Shadow pos X: 1.500000\n"
        L"Shadow pos Y: -2.250000\n"
        L"Shadow pos Z: 3.000000\n"
        L"Relative rotation: 0.000000\n"
        L"Relative target rotation: 0.000000\n"
        L"Move speed X: 3.000000\n"
        L"Move speed Y: 0.000000\n"
        L"Move speed Z: 4.000000\n"
        L"Move speed: 5.000000\n"
        L"Walk speed: 0.500000\n"
        L"Walk speed 2: 0.750000\n"
        L"Sprinting: yes\n"
        L"Action button: null\n"
        L"Contact car: null\n"},
    {"ObjectWithoutSimStateAndSlightlyNegativeHeading", "position_no_sim_state.json",
        L"Debug mode: position (2/22)\n"
        L"Pos X: 0.000000\n"
        L"Pos Y: 0.000000\n"
        L"Pos Z: 0.000000\n"
        L"Contact pos X: 0.000000\n"
        L"Contact pos Y: 0.000000\n"
        L"Contact pos Z: 0.000000\n"
        L"Shadow collision volume: 0x1C000100 (.?AVBoxVolume@sim@@)\n"
        L"Shadow collision volume object reference index: -1\n"
        L"Shadow collision object: 0x1C000200 (kerb_stone) (.?AVCollisionObject@sim@@)\n"
        L"Contact skeleton joint: 0x1C000300\n"
        L"Contact skeleton joint pos X: 0.500000\n"
        L"Contact skeleton joint pos Y: 1.750000\n"
        L"Contact skeleton joint pos Z: -3.500000\n"
        L"Relative pos X: 0.000000\n"
        L"Relative pos Y: 0.000000\n"
        L"Relative pos Z: 0.000000\n"
        L"Shadow up X: 0.000000\n"
        L"Shadow up Y: 1.000000\n"
        L"Shadow up Z: 0.000000\n"
        L"Shadow pos X: 0.000000\n"
        L"Shadow pos Y: 0.000000\n"
        L"Shadow pos Z: 0.000000\n"
        L"Relative rotation: 6.283185\n"
        L"Relative target rotation: 0.000000\n"
        L"Move speed X: 0.000000\n"
        L"Move speed Y: 0.000000\n"
        L"Move speed Z: 0.000000\n"
        L"Move speed: 0.000000\n"
        L"Walk speed: 0.000000\n"
        L"Walk speed 2: 0.000000\n"
        L"Sprinting: no\n"
        L"Action button: null\n"
        L"Contact car: null\n"},
    // The entity is a car, but the character is not standing on it; the object's key has no
    // name, so nothing stands between its parentheses.
    {"EntityInNoRegionAndNotStandingOnTheCar", "position_entity_in_no_region.json",
        L"Debug mode: position (2/22)\n"
        L"Pos X: 0.000000\n"
        L"Pos Y: 0.000000\n"
        L"Pos Z: 0.000000\n"
        L"Contact pos X: 0.000000\n"
        L"Contact pos Y: 0.000000\n"
        L"Contact pos Z: 0.000000\n"
        L"Shadow collision volume: 0x1C000100 (.?AVCollisionVolume@@)\n"
        L"Shadow collision volume object reference index: 4\n"
        L"Shadow collision object: 0x1C000200 () (.?AVCollisionObject@@)\n"
        L"Shadow sim state: 0x1C000300 (.?AVSimState@@)\n"
        L"Shadow sim state type: 4294967295\n"
        L"Shadow physics object: null\n"
        L"Shadow collision entity: 0x1C000800 (delivery_van) (.?AVVehicle@@)\n"
        L"Contact skeleton joint: null\n"
        L"Relative pos X: 0.000000\n"
        L"Relative pos Y: 0.000000\n"
        L"Relative pos Z: 0.000000\n"
        L"Shadow up X: 0.000000\n"
        L"Shadow up Y: 1.000000\n"
        L"Shadow up Z: 0.000000\n"
        L"Shadow pos X: 0.000000\n"
        L"Shadow pos Y: 0.000000\n"
        L"Shadow pos Z: 0.000000\n"
        L"Relative rotation: 0.000000\n"
        L"Relative target rotation: 0.000000\n"
        L"Move speed X: 0.000000\n"
        L"Move speed Y: 0.000000\n"
        L"Move speed Z: 0.000000\n"
        L"Move speed: 0.000000\n"
        L"Walk speed: 0.000000\n"
        L"Walk speed 2: 0.000000\n"
        L"Sprinting: no\n"
        L"Action button: 0x1C000400 (.?AVTalkTo@ActionButton@@)\n"
        L"Contact car: null\n"},
    // The bus is in the first and the last region: the last one names it.
    {"StandingOnACarHeldByTwoRegions", "position_on_car.json",
        L"Debug mode: position (2/22)\n"
        L"Pos X: 12.000000\n"
        L"Pos Y: 1.500000\n"
        L"Pos Z: 19.000000\n"
        L"Contact pos X: 12.000000\n"
        L"Contact pos Y: 1.500000\n"
        L"Contact pos Z: 19.000000\n"
        L"Shadow collision volume: 0x1C000100 (.?AVCylinderVolume@sim@@)\n"
        L"Shadow collision volume object reference index: 0\n"
        L"Shadow collision object: 0x1C000200 (city_bus_roof) (.?AVCollisionObject@@)\n"
        L"Shadow sim state: 0x1C000300 (.?AVSimStateArticulated@sim@@)\n"
        L"Shadow sim state type: 2\n"
        L"Shadow physics object: 0x1C000400 (.?AVPhysicsObject@sim@@)\n"
        L"Shadow collision entity: 0x1C000800 (city_bus (market_square)) (.?AVVehicle@@)\n"
        L"Contact skeleton joint: null\n"
        L"Relative pos X: 0.500000\n"
        L"Relative pos Y: 1.500000\n"
        L"Relative pos Z: -1.000000\n"
        L"Shadow up X: 0.000000\n"
        L"Shadow up Y: 1.000000\n"
        L"Shadow up Z: 0.000000\n"
        L"Shadow pos X: 12.000000\n"
        L"Shadow pos Y: 1.500000\n"
        L"Shadow pos Z: 19.000000\n"
        L"Relative rotation: 0.643501\n"
        L"Relative target rotation: 0.500000\n"
        L"Move speed X: 0.500000\n"
        L"Move speed Y: -0.500000\n"
        L"Move speed Z: 0.000000\n"
        L"Move speed: 0.707107\n"
        L"Walk speed: 0.000000\n"
        L"Walk speed 2: 0.000000\n"
        L"Sprinting: no\n"
        L"Action button: null\n"
        L"Contact car: 0x1C000800 (city_bus)\n"
        L"Contact car relative pos X: 1.000000\n"
        L"Contact car relative pos Y: 1.500000\n"
        L"Contact car relative pos Z: 2.000000\n"},
};

// Adds the case parameter straight to the testbed fixture; the steps stand in the single test
// body, so there is no page helper.
class PositionPage : public TestbedTest, public testing::WithParamInterface<PositionCase> { };

// In the car case the region name appears on the collision entity line but not on the contact car
// line, which has the plain name. The three relative car positions are written only when there is
// a contact car; in the other worlds the page ends at its null.
TEST_P(PositionPage, WritesTheWorldAsExpected)
{
    // Loaded before the module starts, so that the page finds the character in place from the
    // first frame.
    LoadWorld(GetParam().world);
    Load({"Peerglass"});
    StartAndBuild();
    Press("TT");
    // FrameText() returns a std::wstring, so the comparison with the literal is by content and not
    // by pointer.
    EXPECT_EQ(FrameText(), GetParam().text);
}

// Takes the test names from the cases, which makes a single world easy to select with a filter.
INSTANTIATE_TEST_SUITE_P(Worlds, PositionPage, testing::ValuesIn(kPositionCases),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// GetParam() has a value only inside a TEST_P, so the tests without a case stand on a fixture of
// their own without the parameter interface.
class PositionPageAlone : public TestbedTest { };

// With no world loaded there is no character to read, and the page must stop before the first
// position line.
TEST_F(PositionPageAlone, WithoutAPlayerCharacterOnlyTheHeaderIsWritten)
{
    Load({"Peerglass"});
    StartAndBuild();
    Press("TT");
    EXPECT_EQ(FrameText(), L"Debug mode: position (2/22)\n");
}

TEST_F(PositionPageAlone, FreesEveryWideCopyItMakes)
{
    // The fullest of the position worlds: the object, the entity, its region and the contact car
    // all have names, so one frame goes through each of the name lines.
    LoadWorld("position_on_car.json");
    Load({"Peerglass"});
    StartAndBuild();
    Press("TT");
    // Both counts are read after the key presses, so what loading and starting left allocated does
    // not matter, only the change made by one frame.
    const size_t before = fk::LiveBlocks();
    // Kept beside the block count because an even balance says nothing about how the blocks were
    // given back. It is compared with its own earlier value, since the count need not start at 0.
    const size_t mismatched = fk::MismatchedFrees();
    // The text is dropped on purpose; the frame is drawn for its allocations, and the temporary is
    // gone before the counts are compared.
    FrameText();
    EXPECT_EQ(fk::LiveBlocks(), before);
    EXPECT_EQ(fk::MismatchedFrees(), mismatched);
}

} // namespace
