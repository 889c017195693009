// Tonewright through zorbrun: the page as the 23rd of 23, --mods, --patches, and the other
// hacks Tonewright consults, declared with --hack and --set.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include "support/testbed_fixture.h"

namespace {

const std::string Sample = std::string(ZORB_MANIFEST_DIR) + "/../examples/mods/harbour-nights";

// A final newline adds no empty element, so "a\nb\n" and "a\nb" both give two lines. The sizes
// checked below are therefore counts of printed lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A mod folder of its own for one run.
std::string ModWith(const std::string& name, const std::string& xml)
{
    const std::filesystem::path folder = std::filesystem::path(ScratchPath("mods")) / name;
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its folder's path reaches zorbrun. Opening it also empties a file left by an earlier
    // run under the same name.
    std::ofstream(folder / "Tonewright.xml") << xml;
    return folder.string();
}

TEST(TonewrightZorbrun, ThePageIsTheLastOfTwentyThreeAndShowsTheGamesInteriors)
{
    std::string out;
    // R steps backwards through the page list, so a single press from the start lands on its last
    // entry.
    ASSERT_EQ(RunZorbrun("--load Peerglass,Tonewright --keys R --text", &out), 0);
    // The whole output is compared. No world is given, so no level lines may stand between the
    // header and the interiors.
    EXPECT_EQ(out,
        "Debug mode: Tonewright (23/23)\n"
        "Interior music ServiceStation: 7 (int_service_station)\n"
        "Interior music TownHall: 8 (int_town_hall)\n"
        "Interior music Library: 9 (int_library)\n"
        "Interior music Museum: 10 (int_museum)\n"
        "Interior music Observatory: 11 (int_observatory)\n");
}

TEST(TonewrightZorbrun, TheSampleModChangesTheInteriorsAndTheRate)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Peerglass,Tonewright --mods " + Sample + " --patches --keys R --text", &out), 0);
    const std::vector<std::string> lines = Lines(out);
    // Eleven patch lines come first, then the page's header and five interiors. This is an ASSERT
    // because the lines are indexed up to 10 below.
    ASSERT_EQ(lines.size(), 11u + 6u);
    // The sites stand in the order in which the patches are printed, which is not the order of
    // their addresses; a changed order fails the test.
    const char* const tableSites[]
        = {"004CD022", "004CD050", "004CD08C", "004CD03B", "004CC3D7", "004CCE04", "004CD045", "004CD069", "004CD081"};
    // Only the form of the four bytes is checked, eight hexadecimal digits, so the test does not
    // depend on what they are.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(std::regex_match(
            lines[i], std::regex(std::string("Tonewright value 0x") + tableSites[i] + " 4 [0-9A-F]{8}")))
            << lines[i];
    // The shared rate goes to two places with the same four bytes. With Vellumcrest declared, only
    // this first one is expected.
    EXPECT_EQ(lines[9], "Tonewright value 0x0064F1B0 4 007D0000");
    EXPECT_EQ(lines[10], "Tonewright value 0x004C5C73 4 007D0000");
    // Against the game's own five, Library goes from 9 to 2, Museum is gone and HarbourOffice
    // comes last. Its event 10 still reads int_museum, because the name belongs to the event and
    // not to the interior.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 11, lines.end()),
        (std::vector<std::string> {"Debug mode: Tonewright (23/23)",
            "Interior music ServiceStation: 7 (int_service_station)", "Interior music TownHall: 8 (int_town_hall)",
            "Interior music Library: 2 (amb_seaside)", "Interior music Observatory: 11 (int_observatory)",
            "Interior music HarbourOffice: 10 (int_museum)"}));
}

TEST(TonewrightZorbrun, QuarrystepsTickedForceLevelRMSKeepsTheLoudnessPatchesOut)
{
    const std::string mod = ModWith("forced", R"(<R ForcedMusicRMSLevel="4"/>)");
    // Both runs share this command line, so the value of ForceLevelRMS is the only difference
    // between them.
    const std::string base = "--load Tonewright --patches --mods " + mod;
    std::string ticked, unticked;
    ASSERT_EQ(RunZorbrun(base + " --hack Quarrystep --set Quarrystep.ForceLevelRMS=1", &ticked), 0);
    ASSERT_EQ(RunZorbrun(base + " --hack Quarrystep --set Quarrystep.ForceLevelRMS=0", &unticked), 0);
    // Ticked, nine lines are left; unticked there are 13, and the four extra ones are those at
    // indexes 9 to 12.
    EXPECT_EQ(Lines(ticked).size(), 9u);
    const std::vector<std::string> lines = Lines(unticked);
    ASSERT_EQ(lines.size(), 13u);
    // The number after the address counts the bytes that follow: three for C2 00 00, the x86
    // return that pops no arguments, and eight for a row of 90, the one-byte no-op.
    EXPECT_EQ(lines[9], "Tonewright return 0x004C1C70 3 C20000");
    EXPECT_EQ(lines[10], "Tonewright nop 0x004C1DE5 8 9090909090909090");
    // The mod asks for level 4, and the byte expected here is 03.
    EXPECT_EQ(lines[11], "Tonewright value 0x004CCB31 1 03");
    EXPECT_EQ(lines[12], "Tonewright nop 0x004C1DCF 8 9090909090909090");
}

TEST(TonewrightZorbrun, VellumcrestKeepsTheSharedRateOutOfTheGamesCode)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Tonewright --patches --hack Vellumcrest --mods " + Sample, &out), 0);
    const std::vector<std::string> lines = Lines(out);
    // Without --keys and --text the output is patch lines alone: one fewer than the sample mod's
    // eleven, as the rate at 0x004C5C73 is left out.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[9], "Tonewright value 0x0064F1B0 4 007D0000");
}

TEST(TonewrightZorbrun, WithoutModsTheInteriorLinesAreTheWorldsTableInOrder)
{
    std::string out, err;
    ASSERT_EQ(
        RunZorbrun("--load Peerglass,Tonewright --world " ZORB_WORLD_DIR "/tonewright_interiors.json --keys R --text",
            &out, &err),
        0)
        << err;
    // 4294967295 is -1 read as an unsigned 32-bit number, and no event has that index, so its name
    // is null. An interior without a name keeps its line and is printed as null too.
    EXPECT_EQ(out,
        "Debug mode: Tonewright (23/23)\n"
        "Interior music Lighthouse: 1 (int_lighthouse)\n"
        "Interior music FishMarket: 0 (int_fish_market)\n"
        "Interior music Cannery: 3 (int_cannery)\n"
        "Interior music FerryTerminal: 4294967295 (null)\n"
        "Interior music null: 2 (int_harbour_office)\n");
}

// The sample world plays level 1 with an ambience player; the sample mod changes its tables.
TEST(TonewrightZorbrun, TheSampleWorldWithTheSampleModShowsLevelOneAndTheWorldsInteriors)
{
    std::string out, err;
    ASSERT_EQ(RunZorbrun("--load Peerglass,Tonewright --world " ZORB_EXAMPLES_DIR "/world.json --mods " + Sample
                      + " --keys R --text",
                  &out, &err),
        0)
        << err;
    // Without --patches the page is all there is. Library 2 and HarbourOffice 10 are the sample
    // mod's values again, but the event names are now the world's: 10 reads int_harbour_office
    // here and int_museum when no world is given.
    EXPECT_EQ(out,
        "Debug mode: Tonewright (23/23)\n"
        "Level 1 start ambience event index: 5 (amb_harbour_night)\n"
        "Level 1 mission 0 start ambience event index: 2 (amb_gulls)\n"
        "Level 1 mission 1 start ambience event index: 1 (amb_traffic)\n"
        "Level 1 mission 2 start ambience event index: 1 (amb_traffic)\n"
        "Level 1 mission 3 start ambience event index: 6 (amb_rain_on_water)\n"
        "Level 1 mission 4 start ambience event index: 3 (amb_wind)\n"
        "Level 1 mission 5 start ambience event index: 3 (amb_wind)\n"
        "Level 1 mission 6 start ambience event index: 0 (amb_quiet_streets)\n"
        "Level 1 mission 7 start ambience event index: 4 (amb_machinery)\n"
        "Interior music ServiceStation: 7 (int_service_station)\n"
        "Interior music Library: 2 (amb_seaside)\n"
        "Interior music Lighthouse: 11 (int_lighthouse)\n"
        "Interior music HarbourOffice: 10 (int_harbour_office)\n");
}

struct OverfullCase {
    const char* field;
    std::string element; // one line of the array
    // The most elements that fit, and so also the zero-based index of the first one that does not.
    size_t capacity;
    // The end of the error message, after the field's name.
    const char* reason;
};

// One more than fits, one a line from line 3 on: the first that does not fit is named.
TEST(TonewrightZorbrun, AWorldWhoseAudioTablesDoNotFitIsAUsageError)
{
    const OverfullCase cases[] = {
        {"interiors", R"({"name": "Hall", "musicEvent": 1})", 5,
            "the game's interior music table holds at most 5 interiors"},
        {"musicEvents", R"("amb_wind")", 38, "the game's music event table holds at most 38 events"},
    };
    for (const OverfullCase& c : cases) {
        const std::string path = ScratchPath(std::string("overfull_") + c.field + ".json");
        std::string text = std::string("{\n  \"audio\": {\"") + c.field + "\": [\n";
        // The bound is inclusive, so capacity + 1 elements are written. Only the last goes without
        // a comma, which keeps the JSON well formed and leaves the count as the one thing to
        // refuse.
        for (size_t i = 0; i <= c.capacity; ++i)
            text += "    " + c.element + (i < c.capacity ? ",\n" : "\n");
        std::ofstream(path) << text << "  ]}\n}\n";
        std::string out, err;
        // An EXPECT, so that the second table is still tried when the first one fails.
        EXPECT_EQ(RunZorbrun("--load Peerglass,Tonewright --world " + path + " --keys R --text", &out, &err), 2);
        EXPECT_EQ(err,
            "zorbrun: world file " + path + ", line " + std::to_string(3 + c.capacity) + ", field \"audio." + c.field
                + "[" + std::to_string(c.capacity) + "]\": " + c.reason + "\n");
        EXPECT_EQ(out, "");
    }
}

TEST(TonewrightZorbrun, AModFolderThatIsNotThereIsAUsageError)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Tonewright --mods /nonexistent/mod", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: no mod folder /nonexistent/mod\n");
}

} // namespace
