// Tonewright's reading of every mod's Tonewright.xml, seen in the host image: the start-ambience
// tables it writes and the interior table the patched game code points at.
#include <algorithm>
#include <cstring>
#include "support/markup_limits.h"
#include "support/tonewright_fixture.h"

namespace {

// The reporter text expected for a path that does not fit. Failures are compared as whole strings,
// so a change of a single character here fails the long-path test.
const char* const TooShort = "An attempt was made to copy a string into a buffer too short to hold the string.";

// One mod file and the entries it should change. Both lists hold only differences from the game's
// own tables, so two empty lists mean that the file must leave everything as it was.
struct AmbienceCase {
    const char* what;
    std::string xml;
    // Levels count from 0; the cases show 6 accepted, and 7 and -1 ignored.
    std::vector<std::pair<int, int32_t>> levels;         // level, value
    // Slots run from 0 to 7 in each level; the cases show 8 and -1 ignored.
    std::vector<std::tuple<int, int, int32_t>> missions; // level, slot, value
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AmbienceCase. Without it a failure would show the parameter as raw bytes instead of the case's
// name.
void PrintTo(const AmbienceCase& c, std::ostream* out)
{
    *out << c.what;
}

// Adds the case parameter to the plain fixture under a name of its own, so that the TEST_F tests
// on TonewrightTest stay free of parameters.
class TonewrightAmbience : public TonewrightTest, public testing::WithParamInterface<AmbienceCase> { };

// Lays the case's differences over the game's values and compares whole tables, so a write to a
// neighbouring level or slot fails as surely as a wrong value in the right one.
TEST_P(TonewrightAmbience, WritesOnlyTheEntriesInRange)
{
    // The mod has to be registered before Start, because the mod files are read while the launcher
    // starts.
    AddMod("mod", GetParam().xml);
    Start();
    LevelTable levels = GameLevelAmbience();
    for (auto [level, value] : GetParam().levels)
        levels[level] = value;
    MissionTable missions = GameMissionAmbience();
    for (auto [level, slot, value] : GetParam().missions)
        missions[level][slot] = value;
    EXPECT_EQ(LevelAmbience(), levels);
    EXPECT_EQ(MissionAmbience(), missions);
}

// Numbers are read by their leading digits after optional white space and a sign: "12abc" gives
// 12, " +7" gives 7, and "0x10" gives 0, the digit before the x. Values past 32 bits stop at the
// nearer end, so 99999999999 becomes INT32_MAX. Text without a leading number, such as "x", "-" or
// "- 5", counts as an absent attribute. A level without a usable index loses its missions too,
// while one that lacks only its value keeps them. The case name becomes the test name, so it must
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TonewrightAmbience,
    testing::Values(
        AmbienceCase {"LevelAndMissions",
            R"(<Tonewright><Level Index="2" StartAmbienceEventIndex="5"><Mission Index="0" StartAmbienceEventIndex="6"/>)"
            R"(<Mission Index="3" StartAmbienceEventIndex="-1"/></Level></Tonewright>)",
            {{2, 5}}, {{2, 0, 6}, {2, 3, -1}}},
        AmbienceCase {
            "RootOfAnyName", R"(<Whatever><Level Index="6" StartAmbienceEventIndex="3"/></Whatever>)", {{6, 3}}, {}},
        AmbienceCase {"LevelIndexSevenChangesNothing",
            R"(<R><Level Index="7" StartAmbienceEventIndex="1"><Mission Index="0" StartAmbienceEventIndex="4"/></Level></R>)",
            {}, {}},
        AmbienceCase {"NegativeLevelIndexIsOutOfRange",
            R"(<R><Level Index="-1" StartAmbienceEventIndex="1"><Mission Index="0" StartAmbienceEventIndex="4"/></Level></R>)",
            {}, {}},
        AmbienceCase {"LevelWithoutIndexSkipsItsMissions",
            R"(<R><Level StartAmbienceEventIndex="1"><Mission Index="0" StartAmbienceEventIndex="4"/></Level></R>)", {},
            {}},
        AmbienceCase {"MissionSlotSevenOfLevelOne",
            R"(<R><Level Index="0"><Mission Index="7" StartAmbienceEventIndex="9"/><Mission Index="8" StartAmbienceEventIndex="9"/>)"
            R"(<Mission Index="-1" StartAmbienceEventIndex="9"/></Level></R>)",
            {}, {{0, 7, 9}}},
        AmbienceCase {"MissionLackingAnAttributeIsSkipped",
            R"(<R><Level Index="1"><Mission Index="2"/><Mission StartAmbienceEventIndex="3"/>)"
            R"(<Mission Index="4" StartAmbienceEventIndex="x"/></Level></R>)",
            {}, {}},
        AmbienceCase {"IntegersAreTheirLeadingNumber",
            R"(<R><Level Index="3" StartAmbienceEventIndex="12abc"><Mission Index="0x10" StartAmbienceEventIndex=" +7"/>)"
            R"(<Mission Index="1" StartAmbienceEventIndex="0x10"/></Level></R>)",
            {{3, 12}}, {{3, 0, 7}, {3, 1, 0}}},
        AmbienceCase {"IntegersBeyond32BitsStandAtTheNearerEnd",
            "<R><Level Index=\"0\" StartAmbienceEventIndex=\"99999999999\"/>"
            "<Level Index=\"1\" StartAmbienceEventIndex=\"-2147483648\"/>"
            "<Level Index=\"2\" StartAmbienceEventIndex=\"-99999999999\"/>"
            "<Level Index=\"4\" StartAmbienceEventIndex=\"\t\n-3\"/>"
            "<Level Index=\"5\" StartAmbienceEventIndex=\"2147483648\"/>"
            "<Level Index=\"6\"><Mission Index=\"-\" StartAmbienceEventIndex=\"1\"/><Mission Index=\"+\" "
            "StartAmbienceEventIndex=\"1\"/>"
            "<Mission Index=\"- 5\" StartAmbienceEventIndex=\"1\"/><Mission Index=\"+0\" "
            "StartAmbienceEventIndex=\"4294967297\"/>"
            "</Level></R>",
            {{0, INT32_MAX}, {1, INT32_MIN}, {2, INT32_MIN}, {4, -3}, {5, INT32_MAX}}, {{6, 0, INT32_MAX}}},
        AmbienceCase {"IntegersAtAndNearThe32BitEndsAreThemselves",
            "<R><Level Index=\"0\" StartAmbienceEventIndex=\"2147483647\"/>"
            "<Level Index=\"1\" StartAmbienceEventIndex=\"2147483640\"/>"
            "<Level Index=\"2\" StartAmbienceEventIndex=\"-2147483640\"/>"
            "<Level Index=\"3\" StartAmbienceEventIndex=\"-2147483647\"/></R>",
            {{0, INT32_MAX}, {1, 2147483640}, {2, -2147483640}, {3, -2147483647}}, {}},
        AmbienceCase {"NonIntegerLevelValueIsAbsentButItsMissionsCount",
            R"(<R><Level Index="4" StartAmbienceEventIndex="loud"><Mission Index="5" StartAmbienceEventIndex="1"/></Level></R>)",
            {}, {{4, 5, 1}}},
        AmbienceCase {"ElementNamesAreCaseSensitive",
            R"(<R><level Index="1" StartAmbienceEventIndex="1"/><Level index="1" StartAmbienceEventIndex="1"/>)"
            R"(<Level Index="1"><mission Index="1" StartAmbienceEventIndex="1"/></Level></R>)",
            {}, {}},
        AmbienceCase {"OnlyChildrenOfTheRootAndOfLevelsCount",
            R"(<R><Group><Level Index="1" StartAmbienceEventIndex="1"/></Group>)"
            R"(<Level Index="2"><Group><Mission Index="1" StartAmbienceEventIndex="1"/></Group></Level></R>)"
            R"(<Second><Level Index="3" StartAmbienceEventIndex="1"/></Second>)",
            {}, {}},
        AmbienceCase {"FileCutOffInTheMiddle",
            R"(<R><Level Index="1" StartAmbienceEventIndex="4"/><Level Index="2" StartAmbienceEventIndex="5"/><Level Index="3" Start)",
            {{1, 4}, {2, 5}}, {}}),
    [](const testing::TestParamInfo<AmbienceCase>& info) { return info.param.what; });

// The last mod to name a slot decides its value: level 2 goes from 5 to 9, and its mission slot 1
// from 5 to 8.
TEST_F(TonewrightTest, LaterModsWinOnTheSameSlot)
{
    AddMod("first",
        R"(<R><Level Index="2" StartAmbienceEventIndex="5"><Mission Index="1" StartAmbienceEventIndex="5"/></Level></R>)");
    // A mod without a Tonewright.xml between the two must not end the walk over the mods.
    AddEmptyMod("between");
    // Level 2 appears twice here: the second element has no value of its own and only carries the
    // mission. It must not undo the 9 set by the first.
    AddMod("second",
        R"(<R><Level Index="2" StartAmbienceEventIndex="9"/><Level Index="2"><Mission Index="1" StartAmbienceEventIndex="8"/></Level></R>)");
    Start();
    EXPECT_EQ(LevelAmbience()[2], 9);
    EXPECT_EQ(MissionAmbience()[2][1], 8);
}

// The mod files to read and the table the game should see afterwards.
struct InteriorCase {
    const char* what;
    // One file text for each mod, in mod order; an empty list means that no mod is added.
    std::vector<std::string> mods;
    // The complete table in order, not just the changes. The first two numbers of an entry are the
    // words the game's own entry holds; an entry added by a mod has 0 in both.
    std::vector<Interior> table;
};

void PrintTo(const InteriorCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightInteriors : public TonewrightTest, public testing::WithParamInterface<InteriorCase> { };

TEST_P(TonewrightInteriors, EditTheGamesTableInModOrder)
{
    // Numbers the folders mod1, mod2 and so on, so that the files of one case do not land on each
    // other.
    int serial = 0;
    for (const std::string& xml : GetParam().mods)
        AddMod("mod" + std::to_string(++serial), xml);
    Start();
    // Compares order as well as content, which is how the cases tell an entry changed in place
    // from one removed and appended.
    EXPECT_EQ(GameView(), GetParam().table);
}

// A known name is changed in place: Library goes from 9 to 2 but stays third with 0x13 and 0x300.
// An unknown name is appended with zero words, and names are case-sensitive, so "library" is a new
// entry. An empty or non-numeric event removes the entry, unlike a level's value, where such text
// is ignored; a missing event attribute changes nothing. Removal forgets the old place and words:
// ServiceStation, removed by one mod and added by the next, comes back last with two zeros.
INSTANTIATE_TEST_SUITE_P(Cases, TonewrightInteriors,
    testing::Values(InteriorCase {"NoFileLeavesTheGamesTable", {}, GameInteriors()},
        InteriorCase {"EmptyOrWordEventRemovesAGameEntry",
            {R"(<R><Interior Name="TownHall" MusicEventIndex=""/><Interior Name="Museum" MusicEventIndex="none"/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x13, 0x300, "Library", 9}, {0x15, 0x500, "Observatory", 11}}},
        InteriorCase {"WithoutEventOrNameNothingChanges",
            {R"(<R><Interior Name="TownHall"/><Interior MusicEventIndex="3"/><Interior Name="Nowhere" MusicEventIndex=""/></R>)"},
            GameInteriors()},
        InteriorCase {"ReplaceKeepsHostWordsAndPlace", {R"(<R><Interior Name="Library" MusicEventIndex="2"/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 2},
                {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}}},
        InteriorCase {"OtherCaseIsANewInteriorAtTheEnd",
            {R"(<R><Interior Name="library" MusicEventIndex="2"/><Interior Name="Arcade" MusicEventIndex="12abc"/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9},
                {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}, {0, 0, "library", 2},
                {0, 0, "Arcade", 12}}},
        InteriorCase {"RemovedThenAddedInALaterModGoesToTheEnd",
            {R"(<R><Interior Name="ServiceStation" MusicEventIndex=""/></R>)",
                R"(<R><Interior Name="ServiceStation" MusicEventIndex="0x10"/></R>)"},
            {{0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9}, {0x14, 0x400, "Museum", 10},
                {0x15, 0x500, "Observatory", 11}, {0, 0, "ServiceStation", 0}}},
        InteriorCase {"LaterModChangesAnEarlierModsInterior",
            {R"(<R><Interior Name="Arcade" MusicEventIndex="3"/><Interior Name="Docks" MusicEventIndex="4"/></R>)",
                R"(<R><Interior Name="Arcade" MusicEventIndex="5"/><Interior Name="Docks" MusicEventIndex=""/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9},
                {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}, {0, 0, "Arcade", 5}}},
        InteriorCase {"NamedTwiceInOneFileEndsWithTheLaterValue",
            {R"(<R><Interior Name="Arcade" MusicEventIndex="3"/><Interior Name="Arcade" MusicEventIndex="-4"/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9},
                {0x14, 0x400, "Museum", 10}, {0x15, 0x500, "Observatory", 11}, {0, 0, "Arcade", -4}}},
        InteriorCase {"InteriorsFollowTheLevelsOfTheirFile",
            {R"(<R><Interior Name="Museum" MusicEventIndex=""/><Level Index="0" StartAmbienceEventIndex="1"/>)"
             R"(<Interior Name="Observatory" MusicEventIndex=""/></R>)"},
            {{0x11, 0x100, "ServiceStation", 7}, {0x12, 0x200, "TownHall", 8}, {0x13, 0x300, "Library", 9}}},
        InteriorCase {"EveryInteriorRemoved",
            {R"(<R><Interior Name="ServiceStation" MusicEventIndex=""/><Interior Name="TownHall" MusicEventIndex=""/>)"
             R"(<Interior Name="Library" MusicEventIndex=""/><Interior Name="Museum" MusicEventIndex=""/>)"
             R"(<Interior Name="Observatory" MusicEventIndex=""/></R>)"},
            {}}),
    [](const testing::TestParamInfo<InteriorCase>& info) { return info.param.what; });

// A game table may hold a name more than once, and an entry without a name: each removal takes
// the first entry still there, a change goes to the first, and the unnamed entry stays.
TEST_F(TonewrightTest, RepeatedGameNamesAreRemovedFirstToLast)
{
    // Replaces the game's table for this test, so it must come before Start. The events are Hall
    // 1, unnamed 2, Hall 3, Yard 4, Hall 5.
    fk::LoadWorldText(R"({"audio": {"interiors": [{"name": "Hall", "musicEvent": 1}, {"musicEvent": 2},)"
                      R"( {"name": "Hall", "musicEvent": 3}, {"name": "Yard", "musicEvent": 4},)"
                      R"( {"name": "Hall", "musicEvent": 5}]}})",
        "repeated.json");
    // The removal takes Hall 1, and the change then meets Hall 3 as the first one left and makes
    // it 9. The table is now unnamed 2, Hall 9, Yard 4, Hall 5.
    AddMod("first", R"(<R><Interior Name="Hall" MusicEventIndex=""/><Interior Name="Hall" MusicEventIndex="9"/></R>)");
    // Yard and Hall 9 go, the remaining Hall changes from 5 to 8 and is then removed. The next
    // removal finds no Hall and does nothing, so the final element appends a new Hall with event
    // 6.
    AddMod("second",
        R"(<R><Interior Name="Yard" MusicEventIndex=""/><Interior Name="Hall" MusicEventIndex=""/>)"
        R"(<Interior Name="Hall" MusicEventIndex="8"/><Interior Name="Hall" MusicEventIndex=""/>)"
        R"(<Interior Name="Hall" MusicEventIndex=""/><Interior Name="Hall" MusicEventIndex="6"/></R>)");
    Start();
    // The entry without a name shows as "(null)" in this view. No removal by name matched it, so
    // it is still first.
    EXPECT_EQ(GameView(), (std::vector<Interior> {{0, 0, "(null)", 2}, {0, 0, "Hall", 6}}));
}

// Hundreds of long names over several mods, removed and added again: every name the game reads
// is the file's own, held after the files are gone, and unloading leaves no block behind.
TEST_F(TonewrightTest, ManyAddedInteriorsKeepTheirNamesAfterTheFilesAreGone)
{
    // Gives names of 28 to 30 characters, distinct for each number.
    const auto name = [](int i) { return "harbour_warehouse_interior_" + std::to_string(i); };
    // Builds a file with the interiors numbered from `from` up to but not including `to`. A null
    // event gives each interior its own number as its event; an empty string writes an empty
    // attribute, which removes the interior. Null and "" are therefore not interchangeable here.
    const auto interiors = [&](int from, int to, const char* event) {
        std::string xml = "<R>";
        for (int i = from; i < to; ++i) {
            const std::string value = event ? event : std::to_string(i);
            xml += "<Interior Name=\"" + name(i) + "\" MusicEventIndex=\"" + value + "\"/>";
        }
        return xml + "</R>";
    };
    // Adds 0 to 299; the second mod then removes 0 to 149, and the third adds 100 to 119 again.
    // With the game's five entries that leaves 5 + 150 + 20 = 175.
    AddMod("first", interiors(0, 300, nullptr));
    AddMod("second", interiors(0, 150, ""));
    AddMod("third", interiors(100, 120, nullptr));
    Start();
    std::vector<Interior> expected = GameInteriors();
    // The survivors of the first mod come before the ones added again, although their numbers are
    // higher, because an interior added again goes to the end.
    for (int i = 150; i < 300; ++i)
        expected.push_back({0, 0, name(i), i});
    for (int i = 100; i < 120; ++i)
        expected.push_back({0, 0, name(i), i});
    EXPECT_EQ(GameView(), expected);
    // The table has to be compared before this point, and the blocks counted after it: the names
    // live in memory that the module gives back when it shuts down.
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), 0u);
}

// An empty table must still be a real one: the patched game code goes on reading a table address
// and a count, so both have to lead to valid storage.
TEST_F(TonewrightTest, RemovingEveryInteriorLeavesTheGamePointingAtTonewrightsStorage)
{
    AddMod("mod",
        R"(<R><Interior Name="ServiceStation" MusicEventIndex=""/><Interior Name="TownHall" MusicEventIndex=""/>)"
        R"(<Interior Name="Library" MusicEventIndex=""/><Interior Name="Museum" MusicEventIndex=""/>)"
        R"(<Interior Name="Observatory" MusicEventIndex=""/></R>)");
    Start();
    // The operand at index 0 holds the table's address. Word reads what the patched code now
    // contains at that site.
    const uint32_t table = Word(testbed::AudioCodeOperands(fk::GetEdition())[0].site);
    // The operand at index 6 holds the address of the count, not the count itself, which is why
    // Word is applied once more below to get the 0.
    const uint32_t count = Word(testbed::AudioCodeOperands(fk::GetEdition())[6].site);
    EXPECT_NE(table, 0u);
    EXPECT_NE(table, Addresses().interiorTable);
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(count)), "Tonewright.zorb");
    EXPECT_EQ(Word(count), 0u);
    // Removing entries does not change the number of patches: it is the same nine as in the tests
    // below that only add an interior.
    EXPECT_EQ(TonewrightPatches().size(), 9u);
}

TEST_F(TonewrightTest, ModsAreOpenedWithTheirPathAndTheFixedArguments)
{
    const std::string first = AddMod("first", "<R/>");
    // A mod without the file is still asked for it: the request is recorded with its path and
    // `opened` false.
    const std::string none = AddEmptyMod("none");
    Start();
    const std::vector<fk::ModFileRequest> requests = fk::ModFileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, testbed::Wide(first + "/Tonewright.xml"));
    EXPECT_TRUE(requests[0].opened);
    EXPECT_EQ(requests[1].path, testbed::Wide(none + "/Tonewright.xml"));
    EXPECT_FALSE(requests[1].opened);
    // The arguments are the same whether or not the file exists.
    for (const fk::ModFileRequest& request : requests)
        EXPECT_EQ(request.arguments, (std::vector<int> {1, 0, 0, 0, 1, 1}));
    // Each file opened has been closed again, and the file that was not there counts as no failure
    // for the reporter.
    EXPECT_EQ(fk::OpenModFileCount(), 0u);
    EXPECT_TRUE(fk::FindReporter("Tonewright.zorb")->failures.empty());
}

// 260 characters of root cannot take the slash and the file name: the copy is cut to 259 and
// reported, the append reported again, and the cut path is what is looked up.
TEST_F(TonewrightTest, LongRootPathsAreReportedCutAndTheOtherModsStillRead)
{
    const std::string base = ModsRoot().string() + "/";
    // Pads the root to exactly 260 characters. The folder for the mods must itself be shorter than
    // 250 characters, or the unsigned subtraction here or in the next line wraps round and the
    // string cannot be built.
    const std::string longRoot = base + std::string(260 - base.size(), 'a');
    // This root fits by itself, but "/Tonewright.xml" adds 15 characters: 250 + 15 = 265, cut to
    // 259. Only the append fails for it.
    const std::string tightRoot = base + std::string(250 - base.size(), 'b');
    launcher().AddMod(longRoot);
    launcher().AddMod(tightRoot);
    // An ordinary mod after the two long ones shows that the walk goes on past them.
    AddMod("after", R"(<R><Level Index="5" StartAmbienceEventIndex="1"/></R>)");
    Start();
    const std::vector<fk::ModFileRequest> requests = fk::ModFileRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, testbed::Wide(longRoot.substr(0, 259)));
    EXPECT_EQ(requests[1].path, testbed::Wide((tightRoot + "/Tonewright.xml").substr(0, 259)));
    // Two reports come from the longer root, for its copy and its append, and one from the shorter
    // root's append.
    EXPECT_EQ(fk::FindReporter("Tonewright.zorb")->failures, (std::vector<std::string> {TooShort, TooShort, TooShort}));
    EXPECT_EQ(LevelAmbience()[5], 1);
}

// With the reporter marked as failed, no mod file is even asked for, and the game's tables stay as
// they were.
TEST_F(TonewrightTest, AFailedReporterSkipsEveryMod)
{
    AddMod("mod", R"(<R><Level Index="5" StartAmbienceEventIndex="1"/></R>)");
    // Loading and starting are separate here because the flag must be set on the loaded module's
    // reporter before the start reads the mods.
    Load({"Tonewright"});
    fk::FindReporter("Tonewright.zorb")->failed = true;
    launcher().Start();
    EXPECT_TRUE(fk::ModFileRequests().empty());
    EXPECT_EQ(LevelAmbience(), GameLevelAmbience());
    EXPECT_EQ(GameView(), GameInteriors());
}

// The largest mod file read: 1 MiB.
constexpr size_t LargestModFile = 1024 * 1024;

// A case's large run of spaces is put before the closing tag only when its test runs, so the
// suite's processes do not each build it at registration.
struct UnusableCase {
    const char* what;
    std::string bytes;
    // The number of spaces to insert before the last "</" of `bytes`; 0 leaves the text alone. A
    // case that sets it needs a closing tag, or the insert throws.
    size_t spaces = 0;
};

void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightUnusableFile : public TonewrightTest, public testing::WithParamInterface<UnusableCase> { };

// A file without a root element, or one TinyXML must not be given, contributes nothing.
TEST_P(TonewrightUnusableFile, ContributesNothingAndTheNextModIsRead)
{
    // A copy, because the parameter is constant and shared with the registered case.
    std::string bytes = GetParam().bytes;
    if (GetParam().spaces)
        bytes.insert(bytes.rfind("</"), GetParam().spaces, ' ');
    AddMod("unusable", bytes);
    // The interior from this mod is the one change expected, so the test also fails if the
    // unusable file ends the whole walk.
    AddMod("next", R"(<R><Interior Name="Arcade" MusicEventIndex="1"/></R>)");
    Start();
    EXPECT_EQ(LevelAmbience(), GameLevelAmbience());
    EXPECT_EQ(MissionAmbience(), GameMissionAmbience());
    std::vector<Interior> expected = GameInteriors();
    expected.push_back({0, 0, "Arcade", 1});
    EXPECT_EQ(GameView(), expected);
    // The tables above say nothing of MusicSamplingRate, which most of the unusable files carry;
    // the patch count is the check here that can show a rate was taken from them.
    EXPECT_TRUE(TonewrightPatches().size() == 9u);
}

// The text with a NUL is built with an explicit length, since a string made from the pointer alone
// would end at the NUL. For the file one byte too long, 1048544 spaces and 33 bytes of markup make
// 1048577.
INSTANTIATE_TEST_SUITE_P(Cases, TonewrightUnusableFile,
    testing::Values(UnusableCase {"Empty", ""},
        UnusableCase {
            "OnlyADeclarationAndAComment", "<?xml version=\"1.0\"?>\n<!-- <R MusicSamplingRate=\"30000\"/> -->\n"},
        UnusableCase {"Text", "MusicSamplingRate=30000"},
        // CVE-2023-34194: a NUL after white space in the declaration.
        UnusableCase {"NulAfterWhiteSpaceInTheDeclaration",
            std::string("<?xml version=\"1.0\" \0<R MusicSamplingRate=\"30000\"/>", 50)},
        // 33 bytes of markup and the spaces: one byte more than the largest file.
        UnusableCase {"OneBytePastTheLargest", "<R MusicSamplingRate=\"30000\"></R>", LargestModFile + 1 - 33},
        UnusableCase {"FiftyMegabytes", "<R MusicSamplingRate=\"30000\"></R>", 50 * 1024 * 1024}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.what; });

// The other side of the size limit: 33 bytes of markup and 1048543 spaces make exactly 1048576,
// and the root's attribute takes effect.
TEST_F(TonewrightTest, AFileOfTheLargestLengthIsRead)
{
    std::string bytes = R"(<R MusicSamplingRate="30000"></R>)";
    bytes.insert(bytes.rfind("</"), LargestModFile - bytes.size(), ' ');
    // Stops the test if the padding misses the limit, since a shorter file would pass without
    // testing the boundary.
    ASSERT_EQ(bytes.size(), LargestModFile);
    AddMod("largest", bytes);
    Start();
    EXPECT_EQ(Word(Addresses().musicSamplingRate), 30000u);
}

// TinyXML's nesting and attribute limits end the reading as a syntax error does: the level
// before the element that meets the limit counts, the interior after it does not. Within the
// limits both count.
class TonewrightLimitTest : public TonewrightTest, public testing::WithParamInterface<LimitCase> { };

TEST_P(TonewrightLimitTest, WhatCameBeforeTheLimitCounts)
{
    // The element under test stands between a level and an interior, so the two show separately
    // what was read before it and after it.
    AddMod("limited",
        R"(<R><Level Index="1" StartAmbienceEventIndex="2"/>)" + GetParam().element
            + R"(<Interior Name="Arcade" MusicEventIndex="1"/></R>)");
    Start();
    EXPECT_EQ(LevelAmbience()[1], 2);
    std::vector<Interior> expected = GameInteriors();
    // `beyond` marks the cases whose element goes past a limit; there the interior after it must
    // be absent.
    if (!GetParam().beyond)
        expected.push_back({0, 0, "Arcade", 1});
    EXPECT_EQ(GameView(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TonewrightLimitTest, testing::ValuesIn(LimitCases()),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.what; });

// The root of too many attributes keeps those before the limit, as any element an error cuts
// off keeps those it had; its children are not read.
TEST_F(TonewrightTest, ARootOfTooManyAttributesKeepsItsFirstOnes)
{
    // The sampling rate comes first, ahead of a0 to a69, so it is already read when the limit on
    // attributes is met.
    std::string root = R"(<R MusicSamplingRate="30000")";
    for (int i = 0; i < 70; ++i)
        root += " a" + std::to_string(i) + "=\"\"";
    AddMod("wide", root + R"(><Level Index="1" StartAmbienceEventIndex="2"/></R>)");
    Start();
    EXPECT_EQ(Word(Addresses().musicSamplingRate), 30000u);
    // Level 1 keeps the game's value, because reading ended inside the root's own tag, before its
    // child.
    EXPECT_EQ(LevelAmbience(), GameLevelAmbience());
}

// Forgekit's 32-bit answer cannot hold 4 GiB and 60 bytes: it says so, and Tonewright reads
// nothing rather than the first 60 bytes. The file is sparse, so it takes no room on disk.
TEST_F(TonewrightTest, AFileLargerThanThirtyTwoBitsCanTellIsNotRead)
{
    // A complete document in itself: if the length were cut to 32 bits, exactly this text would be
    // read and level 1 would change, which the checks below would show.
    const std::string head = R"(<R MusicSamplingRate="30000"><Level Index="1" StartAmbienceEventIndex="2"/></R>)";
    const std::string folder = AddMod("huge", head);
    const std::filesystem::path file = std::filesystem::path(folder) / "Tonewright.xml";
    // Grows the file to 4 GiB plus the length of `head`, so the low 32 bits of its size equal
    // head.size(). The 64-bit 1 matters, as shifting a 32-bit one by 32 is undefined.
    std::filesystem::resize_file(file, (uint64_t {1} << 32) + head.size());
    AddMod("next", R"(<R><Interior Name="Arcade" MusicEventIndex="1"/></R>)");
    Start();
    EXPECT_EQ(LevelAmbience(), GameLevelAmbience());
    std::vector<Interior> expected = GameInteriors();
    expected.push_back({0, 0, "Arcade", 1});
    EXPECT_EQ(GameView(), expected);
    EXPECT_EQ(TonewrightPatches().size(), 9u);
}

// CVE-2021-42260: a three-byte UTF-8 sequence cut off at the end of the text once made
// TinyXML loop for ever; what was read before it still counts.
TEST_F(TonewrightTest, CutOffUtf8SequenceAtTheEndEndsTheReading)
{
    // The byte 0xEF announces three bytes but only one follows it. The attribute before it is
    // complete and must take effect.
    AddMod("cut", "<?xml version=\"1.0\"?>\n<R MusicSamplingRate=\"30000\" \xef/");
    // Here the text ends inside the interior's name, right after a lead byte. The level before it
    // counts, but the unfinished interior adds no entry.
    AddMod("cut-in-value",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<S><Level Index=\"1\" StartAmbienceEventIndex=\"3\"/><Interior "
        "Name=\"\xe0");
    Start();
    ASSERT_EQ(TonewrightPatches().size(), 11u);
    EXPECT_EQ(Word(Addresses().musicSamplingRate), 30000u);
    EXPECT_EQ(LevelAmbience()[1], 3);
    EXPECT_EQ(GameView(), GameInteriors());
}

// Makes one allocation fail to show that a mod which cannot be held in memory is skipped, its file
// closed, and the next mod read.
TEST_F(TonewrightTest, AModWhoseTextCannotBeBufferedContributesNothing)
{
    const std::string xml = R"(<R><Level Index="1" StartAmbienceEventIndex="3"/></R>)";
    AddMod("unbuffered", xml);
    // The longer root name is needed: it gives this file a different length from the first, so the
    // filter below does not refuse its buffer as well.
    AddMod("next", R"(<Next><Level Index="2" StartAmbienceEventIndex="4"/></Next>)");
    // Loaded before the filter is set, so that only allocations made during the start can be
    // refused.
    Load({"Tonewright"});
    const auto length = static_cast<uint32_t>(xml.size());
    // Refuses just the requests of the text's length plus one byte, the size of the buffer for the
    // first mod's text; other sizes go through.
    fk::SetAllocationFilter([length](uint32_t size) { return size == length + 1; });
    launcher().Start();
    // Lifted before the checks, so that it cannot affect allocations after the start.
    fk::SetAllocationFilter(nullptr);
    EXPECT_EQ(LevelAmbience()[1], GameLevelAmbience()[1]);
    EXPECT_EQ(LevelAmbience()[2], 4);
    // The file was open when its buffer was refused, so this shows that the failing path closes it
    // too.
    EXPECT_EQ(fk::OpenModFileCount(), 0u);
}

} // namespace
