// The Missions and Mission pages over small worlds, each text written out in full.
#include <fstream>
#include <sstream>
#include "support/testbed_fixture.h"

namespace {

// Checks the list of mission slots and the detail page of the running mission against literal
// text. The worlds are variations of one JSON file: LoadMissionsWorld() swaps a single piece of
// its text and loads the result, after which PageText() starts the module, presses the given keys
// and returns the frame. Each T moves one page on, so the eleven here lead to page 11 of 22. The
// parameterized cases at the end cover the states in which both pages write nothing below their
// header.
constexpr const char* kMissionsPage = "TTTTTTTTTTT";
// Twelve presses, one more than for the list, because the mission page comes directly after it.
constexpr const char* kMissionPage = "TTTTTTTTTTTT";

class MissionsPages : public TestbedTest {
protected:
    // The world must be loaded before this call; the keys choose which of the two pages is read.
    std::wstring PageText(const char* keys)
    {
        Load({"Peerglass"});
        StartAndBuild();
        Press(keys);
        return FrameText();
    }

    // tests/worlds/missions.json with one text replaced.
    void LoadMissionsWorld(const std::string& from, const std::string& to)
    {
        // The file is read as plain text and not parsed, so a search text has to match it to the
        // character, line breaks and indentation included.
        std::ifstream file(std::string(ZORB_WORLD_DIR) + "/missions.json");
        std::stringstream read;
        read << file.rdbuf();
        std::string text = read.str();
        // Only the first occurrence is replaced, so a search text must be long enough to hit the
        // intended place first.
        const size_t at = text.find(from);
        // Stops a test from passing on an unchanged world after the JSON has been reworded. A file
        // that cannot be opened ends here too, since its text is empty. ASSERT_NE needs a function
        // that returns void.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        fk::LoadWorldText(text, "missions.json");
    }
};

// The slots after the third, all empty.
const wchar_t* const kEmptySlotsFrom3 = L"Mission 3: null\n"
                                        L"Mission 4: null\n"
                                        L"Mission 5: null\n"
                                        L"Mission 6: null\n"
                                        L"Mission 7: null\n"
                                        L"Mission 8: null\n"
                                        L"Mission 9: null\n"
                                        L"Mission 10: null\n"
                                        L"Mission 11: null\n"
                                        L"Mission 12: null\n"
                                        L"Mission 13: null\n"
                                        L"Mission 14: null\n"
                                        L"Mission 15: null\n"
                                        L"Mission 16: null\n"
                                        L"Mission 17: null\n"
                                        L"Mission 18: null\n"
                                        L"Mission 19: null\n"
                                        L"Mission 20: null\n"
                                        L"Mission 21: null\n"
                                        L"Mission 22: null\n"
                                        L"Mission 23: null\n"
                                        L"Mission 24: null\n"
                                        L"Mission 25: null\n"
                                        L"Mission 26: null\n"
                                        L"Mission 27: null\n"
                                        L"Mission 28: null\n"
                                        L"Mission 29: null\n";

TEST_F(MissionsPages, ASlotThatIsStoryAndBonusCarriesBothMarksStoryFirst)
{
    LoadWorld("missions.json");
    // The std::wstring at the front is needed because two wide literals held by pointer cannot be
    // joined with a plus. Slot 1 is empty and keeps its line as null, so the numbering has no
    // gaps.
    EXPECT_EQ(PageText(kMissionsPage),
        std::wstring(L"Debug mode: missions (11/22)\n"
                     L"Mission 0: 0x1C001000 (m0_wake_up)\n"
                     L"Mission 1: null\n"
                     L"Mission 2: 0x1C001200 (bm_street_race) (active story) (active bonus)\n")
            + kEmptySlotsFrom3);
}

// Without the bonus byte the bonus index marks nothing.
TEST_F(MissionsPages, TheBonusMarkNeedsTheBonusByte)
{
    // The bonus index itself stays at 2; only the byte changes, and with it the second mark on
    // mission 2 goes away.
    LoadMissionsWorld("\"bonusActive\": 1", "\"bonusActive\": 0");
    EXPECT_EQ(PageText(kMissionsPage),
        std::wstring(L"Debug mode: missions (11/22)\n"
                     L"Mission 0: 0x1C001000 (m0_wake_up)\n"
                     L"Mission 1: null\n"
                     L"Mission 2: 0x1C001200 (bm_street_race) (active story)\n")
            + kEmptySlotsFrom3);
}

// The bonus mission is shown while a story mission is active too; its forced-car byte is 2.
TEST_F(MissionsPages, TheMissionPageShowsTheBonusMissionOverTheStoryMission)
{
    // Story mission 0 has no stages, as a later test shows, so the stage lines below can come only
    // from bonus mission 2. The byte of 2 reads as yes, which means that values other than 1 count
    // as set.
    LoadMissionsWorld("\"storyMission\": 2", "\"storyMission\": 0");
    EXPECT_EQ(PageText(kMissionPage),
        L"Debug mode: mission (12/22)\n"
        L"Forced car: yes\n"
        L"Stage 0: 0x1C001400 (0x1C001600 (.?AVGoToObjective@@))\n"
        L"Stage 0 condition 0: 0x1C001700 (.?AVTimeOutCondition@@)\n"
        L"Stage 1: 0x1C001800 (0x1C001A00 (.?AVRaceObjective@@)) (reset) (active)\n"
        L"Stage 1 condition 0: 0x1C001B00 (.?AVTimeOutCondition@@)\n"
        L"Stage 1 condition 1: 0x1C001B40 (.?AVKeepCarIntactCondition@@)\n"
        L"Stage 2: 0x1C001C00 (0x1C001E00 (.?AVTalkToObjective@@))\n");
}

TEST_F(MissionsPages, TheResetAndActiveMarksStandOnTheirOwnStages)
{
    // With reset and active moved to stages 0 and 2, each mark must follow its own index. When
    // both stay on stage 1, a mix-up of the two indices would go unnoticed.
    LoadMissionsWorld(
        "\"resetStage\": 1,\n        \"activeStage\": 1", "\"resetStage\": 0,\n        \"activeStage\": 2");
    EXPECT_EQ(PageText(kMissionPage),
        L"Debug mode: mission (12/22)\n"
        L"Forced car: yes\n"
        L"Stage 0: 0x1C001400 (0x1C001600 (.?AVGoToObjective@@)) (reset)\n"
        L"Stage 0 condition 0: 0x1C001700 (.?AVTimeOutCondition@@)\n"
        L"Stage 1: 0x1C001800 (0x1C001A00 (.?AVRaceObjective@@))\n"
        L"Stage 1 condition 0: 0x1C001B00 (.?AVTimeOutCondition@@)\n"
        L"Stage 1 condition 1: 0x1C001B40 (.?AVKeepCarIntactCondition@@)\n"
        L"Stage 2: 0x1C001C00 (0x1C001E00 (.?AVTalkToObjective@@)) (active)\n");
}

TEST_F(MissionsPages, AStoryMissionWithoutStagesEndsAfterTheForcedCarLine)
{
    // The bonus index is left at 2 while its byte is cleared, so the page has to fall back to the
    // story mission, slot 0.
    LoadMissionsWorld("\"storyMission\": 2,\n    \"bonusMission\": 2,\n    \"bonusActive\": 1",
        "\"storyMission\": 0,\n    \"bonusMission\": 2,\n    \"bonusActive\": 0");
    EXPECT_EQ(PageText(kMissionPage), L"Debug mode: mission (12/22)\nForced car: no\n");
}

// One replacement in the missions world, the keys that open a page, and the bare header expected
// there.
struct HeaderOnlyCase {
    const char* name;
    // The replacement for gameplay adds a member right behind the opening brace and ends in a
    // comma, so it relies on another member following.
    const char* from;
    const char* to;
    const char* keys;
    // The two bonus cases leave story mission 2 running: an empty slot 1, or index 30 where the
    // last slot is 29, stops the page instead of sending it back to the story mission. The story
    // cases clear the bonus byte, because an active bonus would otherwise be shown first. An index
    // of -2 is there beside -1 to show that negative indices in general are turned away.
    const wchar_t* text;
};

void PrintTo(const HeaderOnlyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Outside gameplay, with no running mission, with an empty slot, or with an index outside the
// thirty slots, the pages stop after their header.
const HeaderOnlyCase kHeaderOnly[] = {
    {"MissionsOutsideGameplay", "\"gameplayManager\": {", "\"gameplayManager\": {\"inGameplay\": false,", kMissionsPage,
        L"Debug mode: missions (11/22)\n"},
    {"MissionOutsideGameplay", "\"gameplayManager\": {", "\"gameplayManager\": {\"inGameplay\": false,", kMissionPage,
        L"Debug mode: mission (12/22)\n"},
    {"NoStoryAndNoBonus", "\"storyMission\": 2,\n    \"bonusMission\": 2,\n    \"bonusActive\": 1",
        "\"storyMission\": -1,\n    \"bonusMission\": 2,\n    \"bonusActive\": 0", kMissionPage,
        L"Debug mode: mission (12/22)\n"},
    {"EmptyBonusSlot", "\"bonusMission\": 2", "\"bonusMission\": 1", kMissionPage, L"Debug mode: mission (12/22)\n"},
    {"BonusIndexPastTheTable", "\"bonusMission\": 2", "\"bonusMission\": 30", kMissionPage,
        L"Debug mode: mission (12/22)\n"},
    {"NegativeStoryIndex", "\"storyMission\": 2,\n    \"bonusMission\": 2,\n    \"bonusActive\": 1",
        "\"storyMission\": -2,\n    \"bonusMission\": 2,\n    \"bonusActive\": 0", kMissionPage,
        L"Debug mode: mission (12/22)\n"},
};

// Inherits the fixture for its world and page helpers and adds only the parameter.
class MissionsPagesHeaderOnly : public MissionsPages, public testing::WithParamInterface<HeaderOnlyCase> { };

TEST_P(MissionsPagesHeaderOnly, StopsAfterTheHeader)
{
    LoadMissionsWorld(GetParam().from, GetParam().to);
    EXPECT_EQ(PageText(GetParam().keys), GetParam().text);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Worlds, MissionsPagesHeaderOnly, testing::ValuesIn(kHeaderOnly),
    [](const testing::TestParamInfo<HeaderOnlyCase>& info) { return info.param.name; });

} // namespace
