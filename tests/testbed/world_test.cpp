// The testbed's world file: what it refuses and how, the host-style type information of its
// objects, and zorbrun running the sample world.
#include <fstream>
#include <iterator>
#include <unistd.h>
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

// Feeds the world loader bad and good texts, reads the resulting objects back from host memory,
// and runs zorbrun on world files to check its exit status and both output streams. Bad texts are
// expected to throw a WorldError whose file, line, field and reason are compared one by one, and
// to leave no player character behind. Good texts are checked through the game's accessors and
// host offsets, or, for the sample world, through a whole printed page. The zorbrun tests see the
// same errors as one line on the error stream with status 2.
struct RefusedCase {
    const char* name;
    const char* text;
    // Counted from 1. The one case with 0 is a file refused for its size as a whole, which has no
    // line to name.
    int line;
    // The path from the root: keys joined by dots, list positions in brackets counted from 0. It
    // is empty when the whole file is refused.
    const char* field;
    const char* reason;
};

// GoogleTest calls this to label a failing case by its name rather than by the raw bytes of the
// struct.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

const RefusedCase kRefused[] = {
    {"NotJson", "{\n  \"player\": {\n    \"position\": [1, 2,\n  }\n}", 4, "player.position[2]",
        "not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
    {"UnknownKind", "{\n  \"player\": {},\n  \"vehicles\": []\n}", 3, "vehicles", "unknown object kind"},
    {"UnknownField", "{\n  \"player\": {\n    \"shadowVolume\": {\n      \"objct\": {}\n    }\n  }\n}", 4,
        "player.shadowVolume.objct", "unknown field of a collision volume"},
    {"WrongType", "{\"player\": {\n  \"sprinting\": \"yes\"\n}}", 2, "player.sprinting",
        "expected true, false or a byte from 0 to 255"},
    {"ByteTooLarge", "{\"player\": {\n  \"standingOnCar\": 256\n}}", 2, "player.standingOnCar",
        "expected true, false or a byte from 0 to 255"},
    {"FieldTwice", "{\"gameplayManager\": {\"level\": 1,\n  \"level\": 2}}", 2, "gameplayManager.level",
        "the field is given twice"},
    {"UnknownEntity",
        "{\"entities\": [{\"id\": \"bin\"}],\n \"worldScene\": {\"regions\": [\n  {\"entities\": [\"bin\",\n    "
        "\"van\"]}]}}",
        4, "worldScene.regions[0].entities[1]", "no car or entity has the id \"van\""},
    {"TriggerFlagsNotAByte", "{\"triggerManager\": {\"triggers\": [\n  {\"flags\": 256}]}}", 2,
        "triggerManager.triggers[0].flags", "a flags byte is 0 to 255"},
    {"UnknownTriggerShape", "{\"triggerManager\": {\"triggers\": [{},\n  {\"shape\": \"cube\"}]}}", 2,
        "triggerManager.triggers[1].shape", "a trigger volume is a \"sphere\" or a \"rect\""},
    {"EnteredUnknownTrigger", "{\"triggerManager\": {\"triggers\": [{\"id\": \"door\"}],\n  \"entered\": [\"gate\"]}}",
        2, "triggerManager.entered[0]", "no trigger volume has the id \"gate\""},
    {"UsedCountBeyondTheEntities",
        "{\"entities\": [{\"id\": \"crate\"}], \"worldScene\": {\"tree\": {\"nodes\": [{\"lists\": [[0, 0], [0, 0], "
        "[0, 0],\n"
        "  [2, 4], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0]],\n  \"entities\": {\"dynaPhysEntities\": "
        "[\"crate\"]}}]}}}",
        3, "worldScene.tree.nodes[0].entities.dynaPhysEntities",
        "the list's used count in \"lists\" is more than its entities"},
    {"SegmentOnAnUnknownRoad", "{\"roads\": [{\"id\": \"quay\"}],\n \"roadSegments\": [{\"road\": \"pier\"}]}", 2,
        "roadSegments[0].road", "no road has the id \"pier\""},
    {"ListOfAnUnknownSegment",
        "{\"worldScene\": {\"tree\": {\"nodes\": [\n  {\"entities\": {\"roadSegmentEntities\": [\"elm\"]}}]}}}", 2,
        "worldScene.tree.nodes[0].entities.roadSegmentEntities[0]", "no car or entity has the id \"elm\""},
    {"NotAClassName", "{\"cars\": [\n  {},\n  {\"class\": \"9Lives\"}]}", 3, "cars[1].class",
        "\"9Lives\" is not a class name"},
    {"AddressOutsideTheWorld", "{\"cars\": [{\"address\": \"0x00400000\"}]}", 1, "cars[0].address",
        "address 0x00400000 is outside 0x1C000000-0x1C800000"},
    {"AddressWhoseEndWrapsRound", "{\"cars\": [{\"address\": \"0xFFFFFFF0\"}]}", 1, "cars[0].address",
        "address 0xFFFFFFF0 is outside 0x1C000000-0x1C800000"},
    {"TreeNodesWhoseSizeWrapsRound", "{\"worldScene\": {\"tree\": {\n  \"nodeCount\": 21053762}}}", 2,
        "worldScene.tree.nodeCount", "a tree has at most 16384 nodes"},
    {"OneTreeNodeTooMany", "{\"worldScene\": {\"tree\": {\"nodes\": [{}],\n  \"nodeCount\": 16385}}}", 2,
        "worldScene.tree.nodeCount", "a tree has at most 16384 nodes"},
    {"NumberBeyondAFloat", "{\"player\": {\n  \"walkSpeed\": 1e39}}", 2, "player.walkSpeed",
        "the number is beyond what a 32-bit float holds (3.4e38)"},
    {"NumberBeyondADouble", "{\"player\": {\n  \"walkSpeed\": -1e400}}", 2, "player.walkSpeed",
        "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
    {"VectorElementBeyondAFloat", "{\"player\": {\n  \"position\": [0, 4e38, 0]}}", 2, "player.position",
        "the number is beyond what a 32-bit float holds (3.4e38)"},
    {"StandingOnNothing", "{\"player\": {\"standingOnCar\": true}}", 1, "player.standingOnCar",
        "a character on a car has a shadow volume whose sim state's entity is a car"},
    {"ScreenNotInTheLayer", "{\"guiSystem\": {\"inGame\": {\"screens\": [{}],\n  \"screen2\": 1}}}", 2,
        "guiSystem.inGame.screen2", "a screen index is -1 or names one of \"screens\""},
    {"TooManyInteriors", "{\"audio\": {\"interiors\": [\n  {}, {}, {}, {}, {},\n  {\"name\": \"Arcade\"}]}}", 3,
        "audio.interiors[5]", "the game's interior music table holds at most 5 interiors"},
    {"HostWordsOutOfRange", "{\"audio\": {\"interiors\": [\n  {\"hostWords\": [1, 4294967296]}]}}", 2,
        "audio.interiors[0].hostWords", "expected an array of 2 words"},
    {"HugeNumberIsNotNegative", "{\"audio\": {\n  \"levelStartAmbience\": [0, 1, 2, 3, 4, 5, 18446744073709551615]}}",
        2, "audio.levelStartAmbience", "expected an array of 7 whole numbers"},
    {"MissionRowTooShort",
        "{\"audio\": {\"missionStartAmbience\": [\n  [0, 0, 0, 0, 0, 0, 0, 0],\n  [1, 1, 1, 1, 1, 1, 1],\n"
        "  [2, 2, 2, 2, 2, 2, 2, 2], [3, 3, 3, 3, 3, 3, 3, 3], [4, 4, 4, 4, 4, 4, 4, 4],\n"
        "  [5, 5, 5, 5, 5, 5, 5, 5], [6, 6, 6, 6, 6, 6, 6, 6]]}}",
        3, "audio.missionStartAmbience[1]", "expected a row of 8 whole numbers"},
    {"SixLevelsOfMissions", "{\"audio\": {\n  \"missionStartAmbience\": [[], [], [], [], [], []]}}", 2,
        "audio.missionStartAmbience", "expected 7 rows of 8 whole numbers"},
    {"UnknownAudioField", "{\"audio\": {\n  \"samplingRate\": 32000}}", 2, "audio.samplingRate",
        "unknown field of a set of audio tables"},
    {"UnknownFieldOfTheAmbiencePlayer",
        "{\"soundManager\": {\"musicHolder\": {\"ambiencePlayer\": {\n  \"compositon\": {}}}}}", 2,
        "soundManager.musicHolder.ambiencePlayer.compositon", "unknown field of an ambience player"},
    {"RecordOfPartBytes",
        "{\"soundManager\": {\"musicHolder\": {\"ambiencePlayer\": {\"composition\": {\n  \"recordBits\": 60}}}}}", 2,
        "soundManager.musicHolder.ambiencePlayer.composition.recordBits",
        "an event record is whole bytes, 32 to 1024 bits"},
    {"HuskNotACar",
        "{\"entities\": [{\"id\": \"bin\"}],\n \"parkedCarManager\": {\"entries\": [{\"car\": null,\n  \"husk\": "
        "\"bin\"}]}}",
        3, "parkedCarManager.entries[0].husk", "\"bin\" is not a car"},
    {"FiveAvatars", "{\"avatarManager\": {\n  \"avatars\": [{}, {}, {}, {}, {}]}}", 2, "avatarManager.avatars",
        "holds at most 4 entries"},
    {"MissionNameTooLong",
        "{\"gameplayManager\": {\"missions\": [{\n  \"name\": "
        "\"a_mission_name_that_runs_on_for_more_than_fifty_nine_characters\"}]}}",
        2, "gameplayManager.missions[0].name", "a mission's name holds at most 59 characters"},
    {"EventNameNotAText",
        "{\"soundManager\": {\"musicHolder\": {\"ambiencePlayer\": {\"composition\": {\"events\": [\n  \"amb_quiet\", "
        "7]}}}}}",
        2, "soundManager.musicHolder.ambiencePlayer.composition.events[1]", "expected a text or null"},
    {"ActiveCameraInAnEmptySlot", "{\"cameraManager\": {\"cameras\": [{}, null],\n  \"active\": 1}}", 2,
        "cameraManager.active", "the active camera is -1 (none) or the slot of one of \"cameras\""},
    {"ByteOutOfRange", "{\"cameraManager\": {\"target\": {\n  \"unknown4\": 256}}}", 2, "cameraManager.target.unknown4",
        "expected true, false or a byte from 0 to 255"},
    {"SixActionsInASetBeforeTheLast",
        "{\"player\": {\"sequencer\": {\"sets\": [\n  {\"actions\": [{}, {}, {}, {}, {}, null]}, {}]}}}", 2,
        "player.sequencer.sets[0].actions",
        "an action set before the last holds at most 5 actions: more run into the next set"},
    {"CountBeyondTheEntries", "{\"avatarManager\": {\"avatars\": [{}, {}],\n  \"count\": 3}}", 2, "avatarManager.count",
        "counts at most the 2 entries given"},
    {"SimulationValueNotAWord", "{\"player\": {\n  \"simStateActive\": 4294967296}}", 2, "player.simStateActive",
        "expected a 32-bit number"},
    {"KeyTextWithoutAKey", "{\"intersections\": [{\"name\": \"mill\",\n  \"keyText\": \"mill_square\"}]}", 2,
        "intersections[0].keyText", "a key's text comes with a raw \"key\""},
    {"UnknownActionField",
        "{\"player\": {\"nextSequencer\": {\"sets\": [{\"actions\": [\n  {\"class\": \"CTurnAction\", \"delay\": "
        "1}]}]}}}",
        2, "player.nextSequencer.sets[0].actions[0].delay", "unknown field of an action"},
    {"DisplayTextTwice", "{\"displayTexts\": [{\"key\": \"A\", \"text\": \"a\"},\n  {\"key\": \"A\"}]}", 2,
        "displayTexts[1].key", "another display text has the key \"A\""},
};

// The TEST_F tests below share this fixture but get no parameter, so they must not call
// GetParam().
class WorldFile : public TestbedTest, public testing::WithParamInterface<RefusedCase> { };

TEST_P(WorldFile, IsRefusedNamingTheLineAndTheField)
{
    const RefusedCase& c = GetParam();
    try {
        fk::LoadWorldText(c.text, "bad.json");
        // FAIL leaves the test at once, so the check after the catch block runs only when the text
        // was refused with a WorldError.
        FAIL() << "the world was accepted";
    } catch (const fk::WorldError& error) {
        EXPECT_EQ(error.file, "bad.json");
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.field, c.field);
        EXPECT_EQ(error.reason, c.reason);
    }
    // The fixture starts without a player, and many of the refused texts describe one, so a
    // non-null result here would mean a refused file had been partly built.
    EXPECT_EQ(PlayerCharacter(), nullptr);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Refused, WorldFile, testing::ValuesIn(kRefused),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Files beyond the limits are refused where the limit is passed, before anything is built.
TEST_F(WorldFile, BeyondItsLimitsIsRefusedWhereTheLimitIsPassed)
{
    auto repeated = [](const std::string& part, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += part;
        return text;
    };
    // The root object is level 1 and the first array under player is level 2, so the array at
    // player followed by 31 times [0] is level 33, the first one past the limit of 32.
    std::string deepField = "player";
    for (int i = 0; i < 31; ++i)
        deepField += "[0]";
    // Row i goes with texts[i], so both arrays must stay in the same order. The text column stays
    // null because the texts are built at run time. The file itself counts as one object, so
    // cars[0] to cars[4094] bring the total to 4096 and cars[4095] is the first too many; levels
    // count the same way. The first row points into deepField, which must not change while the
    // table is in use.
    const RefusedCase cases[] = {
        {"NestedHalfAMegabyteDeep", nullptr, 1, deepField.c_str(), "objects and arrays are nested more than 32 deep"},
        {"FortyThousandCars", nullptr, 2, "cars[4095]", "a world file holds at most 4096 objects"},
        {"ThirtyThousandLevels", nullptr, 1, "levels[4095]", "a world file holds at most 4096 objects"},
        {"OneByteMoreThanAMegabyte", nullptr, 0, "", "a world file holds at most 1048576 bytes"},
    };
    const std::string texts[] = {
        "{\"player\": " + std::string(500000, '['),
        "{\"cars\":\n [" + repeated("{},", 39999) + "{}]}",
        "{\"levels\": [" + repeated("{},", 29999) + "{}]}",
        "{" + std::string(1024 * 1024 - 1, ' ') + "}",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            fk::LoadWorldText(texts[i], "big.json");
            // ADD_FAILURE records the failure and lets the loop go on, so the remaining cases
            // still run; the case name tells them apart.
            ADD_FAILURE() << cases[i].name << ": the world was accepted";
        } catch (const fk::WorldError& error) {
            EXPECT_EQ(error.line, cases[i].line) << cases[i].name;
            EXPECT_EQ(error.field, cases[i].field) << cases[i].name;
            EXPECT_EQ(error.reason, cases[i].reason) << cases[i].name;
        }
    }
    EXPECT_EQ(PlayerCharacter(), nullptr);
}

// A NUL or another control character from the file does not cut or break the message.
TEST_F(WorldFile, ShowsControlCharactersOfTheFileEscaped)
{
    try {
        fk::LoadWorldText("{\"cars\": [{\"class\": \"A\\u0000B\\nC\"}]}", "bad.json");
        FAIL() << "the world was accepted";
    } catch (const fk::WorldError& error) {
        // The array holds a real NUL and a real newline, which is what the JSON escapes in the
        // text decode to.
        const char reason[] = "\"A\0B\nC\" is not a class name";
        // The length is given because a string built from the pointer alone would end at the NUL.
        // Subtracting 1 drops the literal's own terminator. The reason keeps the raw characters,
        // while what() below shows them as \x00 and \x0A, so a reader of the C string still gets
        // the whole message.
        EXPECT_EQ(error.reason, std::string(reason, sizeof reason - 1));
        EXPECT_STREQ(error.what(),
            "world file bad.json, line 1, field \"cars[0].class\": \"A\\x00B\\x0AC\" is not a class name");
    }
}

class World : public TestbedTest { };

// The word before the table -> complete-object locator, its fourth word -> type descriptor,
// whose decorated name starts 8 bytes in.
std::string HostClassName(const void* object)
{
    // The object's first word must point to its function table; an object without one cannot be
    // passed here.
    const auto* table = *static_cast<void* const* const*>(object);
    const auto* locator = static_cast<void* const*>(table[-1]);
    // Pointers are 4 bytes in this build, so index 3 is 12 bytes into the locator. The 8 bytes
    // skipped in the descriptor are the two words before the name.
    return static_cast<const char*>(locator[3]) + 8;
}

TEST_F(World, HostObjectsCarryHostStyleTypeInformation)
{
    LoadWorld("position_on_car.json");
    EXPECT_EQ(HostClassName(PlayerCharacter()), ".?AVCharacter@@");
    EXPECT_EQ(HostClassName(WorldScene()), ".?AVWorldScene@@");
    // Read by its fixed address, which has to match the one in position_on_car.json.
    EXPECT_EQ(HostClassName(reinterpret_cast<void*>(0x1C000300)), ".?AVSimStateArticulated@sim@@");
}

// The null player is the starting state that the refusal tests build on when they expect no player
// after a failed load. The scene and the four other objects checked for non-null exist even before
// a world is loaded.
TEST_F(World, WithoutAWorldFileTheGameHasNoPlayerAndNoGameplay)
{
    EXPECT_EQ(PlayerCharacter(), nullptr);
    EXPECT_EQ(GameplayManager(), nullptr);
    EXPECT_EQ(EntityDeletionRecord(), nullptr);
    EXPECT_EQ(SoundManager(), nullptr);
    EXPECT_NE(WorldScene(), nullptr);
    EXPECT_NE(ContextManager(), nullptr);
    EXPECT_NE(GuiSystem(), nullptr);
    EXPECT_NE(InputManager(), nullptr);
    EXPECT_NE(LevelRecords(), nullptr);
}

// Each host value a page reads has its own field: a car's name text and its name key, flags as
// host bytes, table entries that are null.
TEST_F(World, HostFieldsAreSetIndependently)
{
    // The values are chosen so that mixed-up fields show: the bus has a name text different from
    // its key name, the van a raw key, and the byte flags are 2 and 255 rather than 1. The shadow
    // volume leads to the bus because a character standing on a car is refused without a car
    // there.
    fk::LoadWorldText(R"({"cars": [{"id": "bus", "address": "0x1C001000", "name": "city_bus", "keyName": "bus_07"},
                                    {"id": "van", "address": "0x1C001800", "name": "delivery_van", "key": "0x00000001000000AB"}],
                          "player": {"address": "0x1C000100", "standingOnCar": 2, "sprinting": 255,
                                     "shadowVolume": {"object": {"simState": {"entity": "bus"}}}},
                          "carManager": {"cars": [null, "van"]},
                          "worldScene": {"regions": [{"entities": [null, "bus"]}]},
                          "gameplayManager": {"address": "0x1C002000", "missions": [null, {"name": "m1"}], "bonusActive": 2}})",
        "fields.json");
    void* bus = reinterpret_cast<void*>(0x1C001000);
    EXPECT_STREQ(host::Read<const char*>(bus, 0xf8), "city_bus");
    // Expected to be the key of bus_07, so a loader that made it from the name text city_bus would
    // fail.
    const NameKey busKey = host::Read<NameKey>(bus, 0x8);
    const NameKey named = fk::KeyOf("bus_07");
    EXPECT_EQ(busKey.Low, named.Low);
    EXPECT_EQ(busKey.High, named.High);
    const NameKey vanKey = host::Read<NameKey>(reinterpret_cast<void*>(0x1C001800), 0x8);
    // The raw key 0x00000001000000AB splits into its lower 32 bits, 0xAB, and its upper 32 bits,
    // 1.
    EXPECT_EQ(vanKey.Low, 0xABu);
    EXPECT_EQ(vanKey.High, 1u);
    EXPECT_STREQ(host::Read<const char*>(reinterpret_cast<void*>(0x1C001800), 0xf8), "delivery_van");
    // The byte is kept as given: a loader that turned it into true would store 1 here.
    EXPECT_EQ(host::Read<uint8_t>(PlayerCharacter(), 0x9a), 2);
    EXPECT_EQ(host::Read<uint8_t>(PlayerCharacter(), 0x33c), 255);
    // A null entry keeps its slot. The list starts at 0xb4 with 4 bytes an entry, so the van,
    // second in the file, must be at 0xb8 and not move up.
    EXPECT_EQ(host::Read<uint32_t>(CarManager(), 0xb4), 0u);
    EXPECT_EQ(host::Read<uint32_t>(CarManager(), 0xb8), 0x1C001800u);
    EXPECT_EQ(host::Read<uint32_t>(GameplayManager(), 0x424), 0u);
    // The file gives this mission no address, so the test can expect no more than a non-null
    // pointer in the second slot.
    EXPECT_NE(host::Read<uint32_t>(GameplayManager(), 0x428), 0u);
    EXPECT_EQ(host::Read<uint8_t>(GameplayManager(), 0x4e0), 2);
    EXPECT_TRUE(InGameplay());
    // Two steps: the scene's word at 0x118 points to the array of regions, whose first entry
    // points to the region. The region's own entity list then hangs off its word at 0x30.
    const void* region = host::Read<void*>(host::Read<void*>(WorldScene(), 0x118), 0);
    const void* const* entities = host::Read<void* const*>(region, 0x30);
    EXPECT_EQ(entities[0], nullptr);
    EXPECT_EQ(entities[1], bus);
}

TEST_F(World, EveryExampleOfTheFormatIsAWorldFile)
{
    std::ifstream file(ZORB_DOCS_DIR "/world-format.md");
    const std::string doc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string open = "```json\n";
    std::vector<std::string> examples;
    // Each pass moves past an opening fence, copies up to the next three backquotes and searches
    // on from the start of that example. A closing fence does not match, as it lacks the word
    // json.
    for (size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
        at += open.size();
        examples.push_back(doc.substr(at, doc.find("```", at) - at));
    }
    // Without this, a document that could not be opened or that used another fence would give an
    // empty list, and the loop would pass without checking a single example.
    ASSERT_FALSE(examples.empty());
    for (const std::string& example : examples)
        EXPECT_NO_THROW(fk::LoadWorldText(example, "example")) << example;
}

// Compared as a whole, so the order of the lines, the six decimals and the addresses of the sample
// world all matter. Some lines depend on each other: the move speed of 1 is the length of (0.6, 0,
// 0.8), since 0.36 + 0.64 = 1. A change to world.json that touches these values needs the same
// change here.
const char* const kSamplePositionPage
    = "Debug mode: position (2/22)\n"
      "Pos X: 101.500000\n"
      "Pos Y: 1.250000\n"
      "Pos Z: 49.000000\n"
      "Contact pos X: 101.500000\n"
      "Contact pos Y: 1.250000\n"
      "Contact pos Z: 49.000000\n"
      "Shadow collision volume: 0x1C000480 (.?AVCylinderVolume@sim@@)\n"
      "Shadow collision volume object reference index: 12\n"
      "Shadow collision object: 0x1C000500 (family_sedan_body) (.?AVCollisionObject@sim@@)\n"
      "Shadow sim state: 0x1C000580 (.?AVSimStateArticulated@sim@@)\n"
      "Shadow sim state type: 2\n"
      "Shadow physics object: 0x1C000600 (.?AVPhysicsObject@sim@@)\n"
      "Shadow collision entity: 0x1C000800 (family_sedan (suburbs_block_3)) (.?AVVehicle@@)\n"
      "Contact skeleton joint: 0x1C000680\n"
      "Contact skeleton joint pos X: 101.500000\n"
      "Contact skeleton joint pos Y: 1.000000\n"
      "Contact skeleton joint pos Z: 49.000000\n"
      "Relative pos X: 1.000000\n"
      "Relative pos Y: 1.250000\n"
      "Relative pos Z: 1.500000\n"
      "Shadow up X: 0.000000\n"
      "Shadow up Y: 1.000000\n"
      "Shadow up Z: 0.000000\n"
      "Shadow pos X: 101.500000\n"
      "Shadow pos Y: 1.250000\n"
      "Shadow pos Z: 49.000000\n"
      "Relative rotation: 0.750000\n"
      "Relative target rotation: 0.750000\n"
      "Move speed X: 0.600000\n"
      "Move speed Y: 0.000000\n"
      "Move speed Z: 0.800000\n"
      "Move speed: 1.000000\n"
      "Walk speed: 1.000000\n"
      "Walk speed 2: 1.250000\n"
      "Sprinting: no\n"
      "Action button: 0x1C000700 (.?AVGetInCar@ActionButton@@)\n"
      "Contact car: 0x1C000800 (family_sedan)\n"
      "Contact car relative pos X: 1.000000\n"
      "Contact car relative pos Y: 1.250000\n"
      "Contact car relative pos Z: 1.500000\n";

TEST(Zorbrun, PrintsThePositionPageOfTheSampleWorld)
{
    std::string out, err;
    // The inner quotes keep both keys in one argument. The second T moves on from the first page
    // to the position page, shown as 2 of 22.
    const int status
        = RunZorbrun("--load Peerglass --world " ZORB_EXAMPLES_DIR "/world.json --keys \"T T\" --text", &out, &err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, kSamplePositionPage);
}

TEST(Zorbrun, RefusesAWorldFileNamingTheFileLineAndField)
{
    const std::string path = ScratchPath("refused_world.json");
    // The temporary stream closes the file at the end of the statement, before zorbrun opens it.
    // The faulty walkSpeed stands on the third line of the text.
    std::ofstream(path) << "{\n  \"player\": {\n    \"walkSpeed\": \"fast\"\n  }\n}\n";
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --world " + path + " --text", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: world file " + path + ", line 3, field \"player.walkSpeed\": expected a number\n");
    // The refusal must come before any page is printed, so standard output stays empty.
    EXPECT_EQ(out, "");
}

// What once crashed zorbrun, ran out of memory or went through silently.
TEST(Zorbrun, RefusesHostileWorldFilesWithStatusTwo)
{
    // The loop writes 40000 cars and the closing text one more, far past the point of refusal at
    // cars[4095].
    std::string manyCars = "{\"cars\": [";
    for (int i = 0; i < 40000; ++i)
        manyCars += "{},";
    manyCars += "{}]}";
    // Each error after "zorbrun: world file PATH, line 1, field ".
    std::string deep;
    // Here the outermost array is itself level 1, so level 33 lies under 32 times [0], one more
    // than in the test that starts with an object.
    for (int i = 0; i < 32; ++i)
        deep += "[0]";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"wrapping_address", "{\"cars\": [{\"address\": \"0xFFFFFFFC\"}]}",
            "\"cars[0].address\": address 0xFFFFFFFC is outside 0x1C000000-0x1C800000"},
        {"deep", std::string(500000, '['), "\"" + deep + "\": objects and arrays are nested more than 32 deep"},
        {"many_cars", manyCars, "\"cars[4095]\": a world file holds at most 4096 objects"},
        {"huge_number", "{\"player\": {\"walkSpeed\": 1e39}}",
            "\"player.walkSpeed\": the number is beyond what a 32-bit float holds (3.4e38)"},
        {"nul", "{\"cars\": [{\"id\": \"a\"}], \"worldScene\": {\"regions\": [{\"entities\": [\"a\\u0000b\"]}]}}",
            "\"worldScene.regions[0].entities[0]\": no car or entity has the id \"a\\x00b\""},
    };
    for (const auto& [name, text, error] : cases) {
        // The process id keeps test processes that run at the same time from writing to each
        // other's files.
        const std::string path = testing::TempDir() + "hostile_" + name + "_" + std::to_string(getpid()) + ".json";
        std::ofstream(path, std::ios::binary) << text;
        std::string out, err;
        EXPECT_EQ(RunZorbrun("--load Peerglass --world " + path + " --text", &out, &err), 2) << name;
        EXPECT_EQ(err, "zorbrun: world file " + path + ", line 1, field " + error + "\n") << name;
        EXPECT_EQ(out, "") << name;
        std::remove(path.c_str());
    }
}

TEST(Zorbrun, RefusesAWorldFileThatCannotBeRead)
{
    std::string err;
    EXPECT_EQ(RunZorbrun("--world /nonexistent/world.json --text", nullptr, &err), 2);
    EXPECT_EQ(err, "zorbrun: world file /nonexistent/world.json: cannot be read\n");
    // This path is a directory, which on Linux can be opened as a stream and fails on reading, so
    // checking the open alone would not be enough. As with the missing file, the message names no
    // line or field.
    EXPECT_EQ(RunZorbrun("--world " ZORB_WORLD_DIR " --text", nullptr, &err), 2);
    EXPECT_EQ(err, "zorbrun: world file " ZORB_WORLD_DIR ": cannot be read\n");
}

} // namespace
