// Tonewright's overlay page in Peerglass's list: the level's start ambience with the ambience
// player's event names, the interior table with the music events' names, and zorbrun.
#include <string>
#include "forgekit/world.h"
#include "support/tonewright_fixture.h"

namespace {

// The music event names of these tests, by event index.
const std::string MusicEvents =
    R"("musicEvents": ["silence", "int_service_station", "int_town_hall", "int_library", "int_museum",
                   "int_observatory", "int_arcade", "int_docks", "int_lighthouse", "int_school", "int_chapel",
                   "int_station"])";

// A sound manager whose ambience player has a loaded composition with these events (null: a
// null name reference), in records of 96 bits.
const std::string AmbienceSoundManager = R"("soundManager": {"musicHolder": {"ambiencePlayer": {"composition": {
  "recordBits": 96, "events": ["amb_quiet", "amb_harbour", null, "amb_storm"]}}}})";

// The game's gameplay manager at a level index.
std::string Level(int32_t level)
{
    // The index counts from zero, while the page prints it plus one: Level(0) shows as "Level 1".
    // The result is a bare JSON member without outer braces, so callers join it to other members
    // with a comma.
    return R"("gameplayManager": {"level": )" + std::to_string(level) + "}";
}

// Each test starts with a world that has the audio tables and the music event names but no
// managers. Tests that need a level or an ambience player load the world again before they start
// the hacks.
class TonewrightPageTest : public TonewrightTest {
protected:
    void SetUp() override
    {
        TonewrightTest::SetUp();
        LoadPageWorld("");
    }

    // The session ends with message 29, which destroys the pages, whoever made them.
    void TearDown() override
    {
        // Stop comes before the base class takes its fixture down. Some tests have already called
        // Stop or Shutdown by then, so it also has to work as a repeated call.
        launcher().Stop();
        TonewrightTest::TearDown();
    }

    // The tests' audio tables with the music event names, and these object kinds.
    static void LoadPageWorld(const std::string& kinds) { LoadAudioWorld(MusicEvents, kinds); }

    // Peerglass and Tonewright started, pages built, and R pressed: the last page shows.
    std::wstring LastPage()
    {
        Start({"Peerglass", "Tonewright"});
        launcher().BuildPages();
        Press("R");
        return FrameText();
    }
};

// The number is a zero-based position in MusicEvents, so ServiceStation's 7 gives int_docks,
// although int_service_station stands at position 1. The expected names therefore prove a lookup
// by number, not by interior name.
const std::wstring GameInteriorLines = L"Interior music ServiceStation: 7 (int_docks)\n"
                                       L"Interior music TownHall: 8 (int_lighthouse)\n"
                                       L"Interior music Library: 9 (int_school)\n"
                                       L"Interior music Museum: 10 (int_chapel)\n"
                                       L"Interior music Observatory: 11 (int_station)\n";

// The mod gives six of the eight mission slots. Slots 5 and 6 keep the world's values, 205 and
// 206. An interior the table already has, such as Library, keeps its place with the new index,
// while Arcade, Void and Beyond follow at the end in the mod's order.
TEST_F(TonewrightPageTest, LevelOneShowsEightMissionSlotsWithTheirAmbienceNames)
{
    AddMod("mod",
        R"(<R><Level Index="0" StartAmbienceEventIndex="1"><Mission Index="0" StartAmbienceEventIndex="3"/>)"
        R"(<Mission Index="1" StartAmbienceEventIndex="2"/><Mission Index="2" StartAmbienceEventIndex="4"/>)"
        R"(<Mission Index="3" StartAmbienceEventIndex="-1"/><Mission Index="4" StartAmbienceEventIndex="0"/>)"
        R"(<Mission Index="7" StartAmbienceEventIndex="1"/></Level>)"
        R"(<Interior Name="Museum" MusicEventIndex=""/><Interior Name="Library" MusicEventIndex="38"/>)"
        R"(<Interior Name="Arcade" MusicEventIndex="6"/><Interior Name="Void" MusicEventIndex="-2"/>)"
        R"(<Interior Name="Beyond" MusicEventIndex="20"/></R>)");
    LoadPageWorld(Level(0) + ",\n" + AmbienceSoundManager);
    // Indices print as unsigned 32-bit numbers, so -1 shows as 4294967295 and -2 as 4294967294.
    // The text (null) covers several cases: ambience event 2 has a null name, 4 is one past the
    // four events, and 20 and 38 lie past the twelve music names.
    EXPECT_EQ(LastPage(),
        L"Debug mode: Tonewright (23/23)\n"
        L"Level 1 start ambience event index: 1 (amb_harbour)\n"
        L"Level 1 mission 0 start ambience event index: 3 (amb_storm)\n"
        L"Level 1 mission 1 start ambience event index: 2 (null)\n"
        L"Level 1 mission 2 start ambience event index: 4 (null)\n"
        L"Level 1 mission 3 start ambience event index: 4294967295 (null)\n"
        L"Level 1 mission 4 start ambience event index: 0 (amb_quiet)\n"
        L"Level 1 mission 5 start ambience event index: 205 (null)\n"
        L"Level 1 mission 6 start ambience event index: 206 (null)\n"
        L"Level 1 mission 7 start ambience event index: 1 (amb_harbour)\n"
        L"Interior music ServiceStation: 7 (int_docks)\n"
        L"Interior music TownHall: 8 (int_lighthouse)\n"
        L"Interior music Library: 38 (null)\n"
        L"Interior music Observatory: 11 (int_station)\n"
        L"Interior music Arcade: 6 (int_arcade)\n"
        L"Interior music Void: 4294967294 (null)\n"
        L"Interior music Beyond: 20 (null)\n");
}

// After the first level, slot k shows as mission k + 1 and slot 7 gets no line, even though the
// mod sets it here. The untouched slots hold 200 + 8 * level + slot: slot 1 of level index 1 is
// 209, shown as mission 2. This world has no sound manager, so the ambience lines end after the
// number, without a (null).
TEST_F(TonewrightPageTest, LevelTwoShowsSlotsZeroToSixAsMissionsOneToSeven)
{
    AddMod("mod",
        R"(<R><Level Index="1" StartAmbienceEventIndex="3"><Mission Index="0" StartAmbienceEventIndex="1"/>)"
        R"(<Mission Index="7" StartAmbienceEventIndex="1"/></Level></R>)");
    LoadPageWorld(Level(1));
    EXPECT_EQ(LastPage(),
        L"Debug mode: Tonewright (23/23)\n"
        L"Level 2 start ambience event index: 3\n"
        L"Level 2 mission 1 start ambience event index: 1\n"
        L"Level 2 mission 2 start ambience event index: 209\n"
        L"Level 2 mission 3 start ambience event index: 210\n"
        L"Level 2 mission 4 start ambience event index: 211\n"
        L"Level 2 mission 5 start ambience event index: 212\n"
        L"Level 2 mission 6 start ambience event index: 213\n"
        L"Level 2 mission 7 start ambience event index: 214\n"
            + GameInteriorLines);
}

// With an ambience player but no composition, each ambience index is followed by (null), unlike a
// world without a player, where nothing follows the number. Level index 6 is the highest one
// shown; its own value is 106 and its slots start at 200 + 8 * 6 = 248.
TEST_F(TonewrightPageTest, LevelSevenWithAPlayerButNoComposition)
{
    LoadPageWorld(Level(6) + R"(, "soundManager": {"musicHolder": {"ambiencePlayer": {}}})");
    const std::wstring page = LastPage();
    // Only the part before the first interior line is compared. If there were no such line, find
    // would return npos and the whole page would be compared.
    EXPECT_EQ(page.substr(0, page.find(L"Interior")),
        L"Debug mode: Tonewright (23/23)\n"
        L"Level 7 start ambience event index: 106 (null)\n"
        L"Level 7 mission 1 start ambience event index: 248 (null)\n"
        L"Level 7 mission 2 start ambience event index: 249 (null)\n"
        L"Level 7 mission 3 start ambience event index: 250 (null)\n"
        L"Level 7 mission 4 start ambience event index: 251 (null)\n"
        L"Level 7 mission 5 start ambience event index: 252 (null)\n"
        L"Level 7 mission 6 start ambience event index: 253 (null)\n"
        L"Level 7 mission 7 start ambience event index: 254 (null)\n");
}

// The text in what becomes the test's name through the generator below, so it has to be unique and
// made of letters, digits or underscores. When manager is false the world gets no gameplay manager
// and level is not read.
struct NoLevelCase {
    const char* what;
    bool manager;
    int32_t level;
};

// googletest finds this overload through the argument's type and prints the case's name in place
// of its raw bytes.
void PrintTo(const NoLevelCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightNoLevel : public TonewrightPageTest, public testing::WithParamInterface<NoLevelCase> { };

TEST_P(TonewrightNoLevel, ShowsOnlyTheInteriors)
{
    // The ambience player is present in each case, so missing level lines can only come from the
    // level. The indices 7 and -1 lie just outside the range 0 to 6.
    LoadPageWorld((GetParam().manager ? Level(GetParam().level) + ",\n" : "") + AmbienceSoundManager);
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n" + GameInteriorLines);
}

INSTANTIATE_TEST_SUITE_P(Cases, TonewrightNoLevel,
    testing::Values(NoLevelCase {"NoGameplayManager", false, 0}, NoLevelCase {"LevelIndexSeven", true, 7},
        NoLevelCase {"NegativeLevelIndex", true, -1}),
    [](const testing::TestParamInfo<NoLevelCase>& info) { return info.param.what; });

TEST_F(TonewrightPageTest, EmptyTableAndNoLevelLeaveTheHeaderAlone)
{
    // This world is loaded directly because LoadPageWorld would bring in the usual interiors. With
    // no lines to show, the page still exists and still counts as the 23rd.
    fk::LoadWorldText(R"({"audio": {"interiors": []}, "soundManager": {"musicHolder": {}}})", "empty.json");
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n");
}

class TonewrightPageInEdition : public TonewrightPageTest, public testing::WithParamInterface<fk::Edition> { };

// The interior table and the music event table at the edition's own addresses.
TEST_P(TonewrightPageInEdition, ShowsTheEditionsMusicEventTable)
{
    // The edition is chosen before LastPage starts the hacks, so their start and the page both run
    // under it.
    fk::SetEdition(GetParam());
    EXPECT_EQ(LastPage(), L"Debug mode: Tonewright (23/23)\n" + GameInteriorLines);
}

INSTANTIATE_TEST_SUITE_P(Editions, TonewrightPageInEdition, testing::ValuesIn(AllEditions), EditionName);

// BuildPages already brings one Tonewright page, the 23rd. Sending message 47 once more adds a
// second one instead of replacing the first. R steps backwards: first to page 24, then to page 23,
// and both are Tonewright's.
TEST_F(TonewrightPageTest, EveryMessage47RegistersANewPage)
{
    // The count is taken before the hacks load, so the last check also covers blocks allocated
    // while loading.
    const size_t before = fk::LiveBlocksOf("Tonewright.zorb");
    Start({"Peerglass", "Tonewright"});
    launcher().BuildPages();
    launcher().Send(47, nullptr);
    Press("R");
    // The first 31 characters are exactly the header line with its line break.
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (24/24)\n");
    Press("R");
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (23/24)\n");
    launcher().Stop();
    EXPECT_GT(fk::LiveBlocksOf("Tonewright.zorb"), before); // the model stays until unload
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), before);
}

// Forgekit's WidenText gives null when its copy cannot be allocated: the name is left out.
TEST_F(TonewrightPageTest, ANameThatCannotBeWidenedIsLeftOut)
{
    Start({"Peerglass", "Tonewright"});
    launcher().BuildPages();
    Press("R");
    // This is the size in bytes of the nine wide characters, terminator included. No other
    // interior or event name on this page has eight letters, so the filter refuses TownHall's copy
    // alone.
    const uint32_t townHall = sizeof(L"TownHall");
    // The filter goes in after the key press and comes out before the comparison, so it affects
    // only the drawing of this frame. The line stays, with its index and event name, and just the
    // interior's name is empty.
    fk::SetAllocationFilter([&](uint32_t size) { return size == townHall; });
    const std::wstring page = FrameText();
    fk::SetAllocationFilter(nullptr);
    EXPECT_EQ(page,
        L"Debug mode: Tonewright (23/23)\n"
        L"Interior music ServiceStation: 7 (int_docks)\n"
        L"Interior music : 8 (int_lighthouse)\n"
        L"Interior music Library: 9 (int_school)\n"
        L"Interior music Museum: 10 (int_chapel)\n"
        L"Interior music Observatory: 11 (int_station)\n");
}

TEST_F(TonewrightPageTest, APageThatCannotBeAllocatedIsNotRegistered)
{
    Start({"Peerglass", "Tonewright"});
    launcher().BuildPages();
    // Requests of 8 bytes, the size of the page object, fail while message 47 is handled. The list
    // then stays at 23 pages, where a successful message would have made it 24.
    fk::SetAllocationFilter([](uint32_t size) { return size == 8; });
    launcher().Send(47, nullptr);
    fk::SetAllocationFilter(nullptr);
    Press("R");
    EXPECT_EQ(FrameText().substr(0, 31), L"Debug mode: Tonewright (23/23)\n");
}

// Tonewright still answers 1 when there is no Peerglass to take a page, and after shutdown no
// block of its own remains.
TEST_F(TonewrightPageTest, WithoutPeerglassMessage47RegistersNothing)
{
    const size_t before = fk::LiveBlocksOf("Tonewright.zorb");
    Start({"Tonewright"});
    EXPECT_EQ(launcher().SendTo("Tonewright", 47, nullptr), 1);
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), before);
}

TEST_F(TonewrightPageTest, PeerglassWithoutOtherHacksNeverAsks)
{
    Load({"Peerglass", "Tonewright"});
    // The setting is changed between loading and starting, so Peerglass has it when the pages are
    // built. Tonewright is loaded all the same, but the list ends one page earlier, at 22.
    launcher().Set("Peerglass", "IncludeHacks", "0");
    launcher().Start();
    launcher().BuildPages();
    Press("R");
    const std::wstring text = FrameText();
    // Adding 1 keeps the line break. If the text had no line break, npos + 1 would be 0, and the
    // empty result would fail the comparison.
    EXPECT_EQ(text.substr(0, text.find(L'\n') + 1), L"Debug mode: memory (22/22)\n");
}

} // namespace
