// Host values at the width the modules read them: the simulation value as a whole word, action
// sets of more than five slots, the intersect query's answer on a miss, and raw name keys that
// Lexicant knows under the text the world gives, or not at all.
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

class HostValues : public TestbedTest {
protected:
    std::wstring Page(const std::string& world, int presses)
    {
        fk::LoadWorldText(world, "values.json");
        Load({"Peerglass"});
        StartAndBuild();
        for (int i = 0; i < presses; ++i)
            Press("T");
        return FrameText();
    }
};

constexpr int StateAndActions = 5;
constexpr int Regions = 4;
constexpr int Intersect = 14;

// 0x100 has a low byte of 0: a page reading a byte would say "no".
TEST_F(HostValues, ASimulationValueOf0x100IsActive)
{
    EXPECT_EQ(Page(R"({"player": {"simStateActive": 256}})", StateAndActions),
        L"Debug mode: state and actions (5/22)\n"
        L"Sim state active: yes\n"
        L"AI state: 0 (.?AVAIState@@)\n");
    EXPECT_EQ(host::Read<uint32_t>(host::Read<void*>(PlayerCharacter(), 0x70), 0x6c), 0x100u);
}

TEST_F(HostValues, ASimulationValueOfZeroIsNotActive)
{
    EXPECT_EQ(Page(R"({"player": {"simStateActive": 0}})", StateAndActions),
        L"Debug mode: state and actions (5/22)\n"
        L"Sim state active: no\n"
        L"AI state: 0 (.?AVAIState@@)\n");
}

// The last set's slots 5 and 6 lie past its 0x4c bytes.
TEST_F(HostValues, TheLastActionSetHoldsMoreThanFiveActions)
{
    EXPECT_EQ(Page(R"({"player": {"nextSequencer": {"sets": [
                      {"actions": [{"address": "0x1C000200", "class": "CWaitAction", "duration": 3}]},
                      {"actions": [null, null, null, null, null,
                                   {"address": "0x1C000300", "class": "CTurnAction", "angle": 1.5},
                                   {"address": "0x1C000400"}]}]}}})",
                  StateAndActions),
        L"Debug mode: state and actions (5/22)\n"
        L"Sim state active: no\n"
        L"AI state: 0 (.?AVAIState@@)\n"
        L"Next sequencer action set 0 action 0: 0x1C000200 (.?AVCWaitAction@@) (3)\n"
        L"Next sequencer action set 1 action 0: null\n"
        L"Next sequencer action set 1 action 1: null\n"
        L"Next sequencer action set 1 action 2: null\n"
        L"Next sequencer action set 1 action 3: null\n"
        L"Next sequencer action set 1 action 4: null\n"
        L"Next sequencer action set 1 action 5: 0x1C000300 (.?AVCTurnAction@@) (1.500000)\n"
        L"Next sequencer action set 1 action 6: 0x1C000400 (.?AVCAction3@@)\n");
}

// On a miss the query writes a normal and a hit point all the same; the page shows neither.
TEST_F(HostValues, OnAMissTheIntersectPageShowsTheSurfaceTypeAndNothingOfTheOutputs)
{
    EXPECT_EQ(Page(R"({"player": {"position": [5.0, 1.0, 5.0]},
                      "ground": [{"area": [100.0, 100.0, 200.0, 200.0], "surface": 3}],
                      "intersectManager": {"address": "0x1C00AA00",
                        "miss": {"surface": 4294967295, "normal": [0.0, -1.0, 0.0], "position": [1.0, 2.0, 3.0]}}})",
                  Intersect),
        L"Debug mode: intersect (14/22)\n"
        L"Pos X: 5.000000\n"
        L"Pos Y: 1.000000\n"
        L"Pos Z: 5.000000\n"
        L"Intersect manager: 0x1C00AA00\n"
        L"Intersect surface type: 4294967295\n"
        L"Intersect found: no\n");
}

TEST_F(HostValues, TheMissAnswerFillsTheOutputsTheWorldGives)
{
    fk::LoadWorldText(R"({"intersectManager": {"miss": {"surface": 9, "normal": [0.0, -1.0, 0.0]}}})", "miss.json");
    const Vector3 position {1.0f, 2.0f, 3.0f};
    uint8_t found = 7;
    Vector3 normal {5.0f, 5.0f, 5.0f};
    Vector3 hit {6.0f, 6.0f, 6.0f};
    EXPECT_EQ(IntersectQuery(IntersectManager(), &position, &found, &normal, &hit), 9u);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(normal.y, -1.0f);
    EXPECT_EQ(hit.x, 6.0f);
}

// Keys with a high word of their own: one known under the given text, one that nobody knows.
TEST_F(HostValues, RawKeysAreKnownUnderTheirTextOrNotAtAll)
{
    EXPECT_EQ(Page(R"({"worldScene": {"regions": [{"key": "0x1234ABCD00000001", "keyText": "harbour_docks"},
                                                  {"key": "0x00000000000000FF"}]},
                      "interiorRecord": {"current": {"key": "0xFFFF000000000007", "keyText": "lighthouse"},
                                         "loaded": {"key": "0xFFFF000000000008"}}})",
                  Regions),
        L"Debug mode: regions (4/22)\n"
        L"Current interior: lighthouse\n"
        L"Loaded interior: \n"
        L"Loaded region list count: 2/2\n"
        L"Loaded region 0: harbour_docks\n"
        L"Loaded region 1: \n");
}

// A key's text belongs to its world: the next world knows the key only if it says so.
TEST_F(HostValues, AKeysTextGoesWithItsWorld)
{
    const NameKey key {0x00000007, 0xFFFF0000};
    fk::LoadWorldText(R"({"intersections": [{"key": "0xFFFF000000000007", "keyText": "mill_square"}]})", "a.json");
    EXPECT_STREQ(fk::NameOfKey(key), "mill_square");
    fk::LoadWorldText(R"({"intersections": [{"key": "0xFFFF000000000007"}]})", "b.json");
    EXPECT_EQ(fk::NameOfKey(key), nullptr);
    fk::LoadWorldText(R"({"entities": [{"key": "0xFFFF000000000007", "keyText": "crate"}]})", "c.json");
    EXPECT_STREQ(fk::NameOfKey(key), "crate");
}

} // namespace
