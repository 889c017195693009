// The world's host memory: where the objects the world places itself lie, and the rules for
// the addresses a world file gives.
#include <cstdio>
#include <string>
#include "forgekit/game.h"
#include "support/testbed_fixture.h"

namespace {

class WorldArena : public TestbedTest { };

// A world of objects whose sizes are not multiples of 16 (a car is 0x4d4 bytes), before the
// managers.
TEST_F(WorldArena, ObjectsTheWorldPlacesItselfAre16ByteAligned)
{
    fk::LoadWorldText(
        R"({"cars": [{}, {}, {}], "entities": [{"id": "bin"}], "gameplayManager": {"level": 7}})", "odd sizes");
    const fk::GameManagers managers = fk::Managers();
    for (uint32_t address : {managers.frontEnd, managers.input, managers.gameplay, managers.context})
        EXPECT_EQ(address % 16, 0u) << std::hex << address;
}

// COUNT entities, each at an address of its own 0x800 bytes apart from ADDRESS on.
std::string PlacedEntities(size_t count, uint32_t address = 0x1C000000)
{
    std::string text = "{\"entities\": [";
    for (size_t i = 0; i < count; ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s{\"id\": \"e%zu\", \"address\": \"0x%08X\"}", i ? ", " : "", i,
            address + static_cast<uint32_t>(i) * 0x800);
        text += entry;
    }
    return text + "]}";
}

// Cars at the addresses; a car's object is 0x4d4 bytes.
std::string PlacedCars(std::initializer_list<uint32_t> addresses)
{
    std::string text = "{\"cars\": [";
    for (uint32_t address : addresses) {
        char entry[48];
        std::snprintf(entry, sizeof entry, "%s{\"address\": \"0x%08X\"}", text.back() == '[' ? "" : ", ", address);
        text += entry;
    }
    return text + "]}";
}

std::string Refusal(const std::string& text)
{
    try {
        fk::LoadWorldText(text, "placed.json");
    } catch (const fk::WorldError& error) {
        return error.field + ": " + error.reason;
    }
    return "";
}

struct PlacedCase {
    const char* name;
    std::string text;
    std::string refusal; // empty: the world loads
};

class PlacedObjects : public WorldArena, public testing::WithParamInterface<PlacedCase> { };

TEST_P(PlacedObjects, TakeAddressesThatAreFreeAndWordAligned)
{
    EXPECT_EQ(Refusal(GetParam().text), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacedObjects,
    testing::Values(PlacedCase {"AtAWordAddress", PlacedEntities(1, 0x1C000104), ""},
        PlacedCase {"AtAnEvenAddress", PlacedEntities(1, 0x1C000102),
            "entities[0].address: address 0x1C000102 is not a multiple of 4"},
        PlacedCase {"EndingWhereTheWorldEnds", PlacedCars({0x1C7FFB2C}), ""},
        PlacedCase {"EndingAWordPastTheWorld", PlacedCars({0x1C7FFB30}),
            "cars[0].address: address 0x1C7FFB30 is outside 0x1C000000-0x1C800000"},
        PlacedCase {"RightAfterAnother", PlacedCars({0x1C000000, 0x1C0004D4}), ""},
        PlacedCase {"AWordIntoAnother", PlacedCars({0x1C000000, 0x1C0004D0}),
            "cars[1].address: address 0x1C0004D0 overlaps the object at 0x1C000000"},
        // With the file's own object, as many objects as a world file holds.
        PlacedCase {"AsManyAsAFileHolds", PlacedEntities(4095), ""}),
    [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

} // namespace
