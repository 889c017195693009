// zorbrun --check-mods: the values the readers take other than as written are warnings, which
// leave the exit status alone; the known name near a mistyped one; the range of an index; the
// lines of a file in line order; the mods' scripts compiled, not run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "support/mod_folder.h"
#include "support/testbed_fixture.h"

namespace {

// Every mod folder these tests write goes under this one root, so the name handed to ModWith is
// what keeps two tests apart. A new test needs a name of its own: left-over, comma, hints, scripts
// and pages are taken.
std::filesystem::path Scratch()
{
    return ScratchPath("check_mods_hints");
}

// A mod folder holding the files given, each as (name, text).
std::string ModWith(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
{
    // Each pass writes one file under the same root and name, and the folder of the last pass is
    // returned. Tests that give several files count on a later write leaving the earlier files in
    // place. With an empty list the loop never runs and the result is an empty string, so callers
    // pass at least one file.
    std::filesystem::path folder;
    for (const auto& [file, text] : files)
        folder = WriteModFolder(Scratch(), name, file, text);
    return folder.string();
}

// Each reader takes the longest start of a value it can read, and the check warns about the rest.
// The warning comes in addition to the applied line, never in place of it, and a file with nothing
// but warnings ends with status 0.
TEST(CheckModsHints, ValuesReadWithTextLeftOverAreWarningsAndTheStatusStaysZero)
{
    // The values mix cases that warn with near ones that must not. `3 ` with a trailing space is
    // read as 3 without a warning, and an empty MusicEventIndex removes the interior silently,
    // while `l2`, which begins with a letter, removes it with a warning. `10` for a switch is read
    // as `1` with `0` left over. The plain `0.3` and `12` are there to show that well-formed
    // values stay quiet.
    const std::string mod = ModWith("left-over",
        {{"Tonewright.xml",
             "<Tonewright MusicSamplingRate=\"22050.5\" ForcedMusicRMSLevel=\"0x10\">\n"
             "  <Level Index=\"3 \" StartAmbienceEventIndex=\"4,5\">\n"
             "    <Mission Index=\"2a\" StartAmbienceEventIndex=\"6\"/>\n"
             "  </Level>\n"
             "  <Interior Name=\"Library\" MusicEventIndex=\"l2\"/>\n"
             "  <Interior Name=\"Lighthouse\" MusicEventIndex=\"12\"/>\n"
             "  <Interior Name=\"Lighthouse\" MusicEventIndex=\"\"/>\n"
             "</Tonewright>\n"},
            {"Laneward.xml",
                "<Laneward>\n"
                "  <Behaviour Name=\"UTurnTolerance\" Value=\"0,25\"/>\n"
                "  <Behaviour Name=\"DisableTrafficGroundSnapping\" Value=\"yess\"/>\n"
                "  <Level Index=\"1st\">\n"
                "    <Behaviour Name=\"UTurnTolerance\" Value=\" 1.5e\"/>\n"
                "    <Intersection Name=\"Dock Cross\">\n"
                "      <Behaviour Name=\"UTurnTolerance\" Value=\"0.5m\"/>\n"
                "    </Intersection>\n"
                "  </Level>\n"
                "  <Level Index=\"2\">\n"
                "    <Behaviour Name=\"DisableTrafficGroundSnapping\" Value=\"10\"/>\n"
                "    <Behaviour Name=\"UTurnTolerance\" Value=\"0.3\"/>\n"
                "  </Level>\n"
                "</Laneward>\n"}});
    // Expected lines start with the path, a colon and the line within the XML, counted from 1.
    // Each literal piece above ends in a newline, so moving or adding a piece shifts the numbers
    // expected below.
    const std::string tone = mod + "/Tonewright.xml:";
    const std::string lane = mod + "/Laneward.xml:";
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 0) << err;
    EXPECT_EQ(out,
        tone + "1: Tonewright ForcedMusicRMSLevel=\"0x10\": forced music RMS level 0\n" + tone
            + "1: Tonewright ForcedMusicRMSLevel=\"0x10\": warning: `0x10` is read as 0: the text after the "
              "number, `x10`, is ignored; a hexadecimal number is not read\n"
            + tone + "1: Tonewright MusicSamplingRate=\"22050.5\": music sampling rate 22050\n" + tone
            + "1: Tonewright MusicSamplingRate=\"22050.5\": warning: `22050.5` is read as 22050: the text "
              "after the number, `.5`, is ignored; the value is a whole number\n"
            + tone + "2: Level StartAmbienceEventIndex=\"4,5\": Index 3 (level 4): start ambience 4\n" + tone
            + "2: Level StartAmbienceEventIndex=\"4,5\": warning: `4,5` is read as 4: the text after the "
              "number, `,5`, is ignored; the value is a whole number\n"
            + tone + "3: Mission Index=\"2a\": warning: `2a` is read as 2: the text after the number, `a`, is ignored\n"
            + tone + "3: Mission StartAmbienceEventIndex=\"6\": Index 3 (level 4) mission slot 2: start ambience 6\n"
            + tone + "5: Interior MusicEventIndex=\"l2\": removed interior Library\n" + tone
            + "5: Interior MusicEventIndex=\"l2\": warning: `l2` is not a number, so the interior is removed; "
              "to remove it on purpose give an empty value\n"
            + tone + "6: Interior MusicEventIndex=\"12\": added interior Lighthouse at the end: event 12\n" + tone
            + "7: Interior MusicEventIndex=\"\": removed interior Lighthouse\n" + lane
            + "2: Behaviour Value=\"0,25\": everywhere: U-turn tolerance 0\n" + lane
            + "2: Behaviour Value=\"0,25\": warning: `0,25` is read as 0: the text after the number, `,25`, "
              "is ignored; a decimal point is `.`\n"
            + lane + "3: Behaviour Value=\"yess\": everywhere: ground snapping off\n" + lane
            + "3: Behaviour Value=\"yess\": warning: `yess` is read as true: the text after `yes`, `s`, is ignored\n"
            + lane
            + "4: Level Index=\"1st\": warning: `1st` is read as 1: the text after the number, `st`, is ignored\n"
            + lane + "5: Behaviour Value=\" 1.5e\": Index 1 (level 2): U-turn tolerance 1.5\n" + lane
            + "5: Behaviour Value=\" 1.5e\": warning: ` 1.5e` is read as 1.5: the text after the number, `e`, "
              "is ignored\n"
            + lane
            + "7: Behaviour Value=\"0.5m\": intersection \"Dock Cross\" in Index 1 (level 2): U-turn tolerance 0.5\n"
            + lane
            + "7: Behaviour Value=\"0.5m\": warning: `0.5m` is read as 0.5: the text after the number, `m`, "
              "is ignored\n"
            + lane + "11: Behaviour Value=\"10\": Index 2 (level 3): ground snapping off\n" + lane
            + "11: Behaviour Value=\"10\": warning: `10` is read as true: the text after `1`, `0`, is ignored\n" + lane
            + "12: Behaviour Value=\"0.3\": Index 2 (level 3): U-turn tolerance 0.3\n" + "mod " + mod
            + ": Tonewright.xml 7 applied, 0 did nothing, 5 warnings; Laneward.xml 6 applied, 0 did "
              "nothing, 6 warnings\n");
}

// The modules still read the values as they always have: the session's traffic shows the
// tolerance 0 of "0,25".
TEST(CheckModsHints, TheModuleKeepsReadingAValueWithTextLeftOverAsBefore)
{
    const std::string mod = ModWith(
        "comma", {{"Laneward.xml", "<Laneward><Behaviour Name=\"UTurnTolerance\" Value=\"0,25\"/></Laneward>"}});
    std::string out, err;
    // This runs a session instead of the check, asking for the traffic values at level index 0 on
    // one road and intersection. The behaviour sits directly under the root element, so it reaches
    // that place without a Level, Road or Intersection entry.
    EXPECT_EQ(RunZorbrun("--load Laneward --world " ZORB_EXAMPLES_DIR "/world.json --mods " + mod
                      + " --traffic 0,quay_street,harbour_cross",
                  &out, &err),
        0)
        << err;
    // Reading stops at the comma, so `0,25` gives 0 and not 0.25. Ground snapping is not set by
    // the mod and shows its value without one.
    EXPECT_EQ(out,
        "Index 0 (level 1), road \"quay_street\", intersection \"harbour_cross\": ground snapping on, "
        "U-turn tolerance 0\n");
}

// Unlike a warning, an entry that did nothing makes the status 1.
TEST(CheckModsHints, NearNamesRangesAndLineOrder)
{
    // Hints depend on how near the name is: `Mision`, `Nmae` and `interior` get one, while `Idx`,
    // `Intr` and `Loudness` are too far from any known name. UTurnTolerance under Road is spelled
    // correctly but not accepted there, so it gets no hint either. The indexes 12, 7 and -1 fall
    // outside the ranges, which are 0 to 6 for a Level and 0 to 7 for a Mission.
    const std::string mod = ModWith("hints",
        {{"Tonewright.xml",
             "<Tonewright musicSamplingRate=\"22050\" ForcedMusicRMSLevl=\"2\" Loudness=\"3\">\n"
             "  <Level Index=\"12\"/>\n"
             "  <Level index=\"1\">\n"
             "    <Mission Index=\"1\" StartAmbienceEventIndex=\"2\"/>\n"
             "  </Level>\n"
             "  <Level Index=\"0\">\n"
             "    <Mission Index=\"-1\" StartAmbienceEventIndex=\"2\"/>\n"
             "    <Mision Index=\"1\" StartAmbienceEventIndex=\"2\"/>\n"
             "    <Mission Idx=\"1\" StartAmbienceEventIndex=\"2\"/>\n"
             "  </Level>\n"
             "  <interior Name=\"Library\" MusicEventIndex=\"1\"/>\n"
             "  <Interior Nmae=\"Library\" MusicEventIndex=\"1\"/>\n"
             "  <Intr Name=\"Library\" MusicEventIndex=\"1\"/>\n"
             "</Tonewright>\n"},
            {"Laneward.xml",
                "<Laneward>\n"
                "  <Behavior Name=\"UTurnTolerance\" Value=\"0.5\"/>\n"
                "  <Level Index=\"7\"/>\n"
                "  <Level Index=\"0\">\n"
                "    <Road Name=\"quay_street\">\n"
                "      <Behaviour Name=\"disableTrafficGroundSnaping\" Value=\"1\"/>\n"
                "      <Behaviour Name=\"UTurnTolerance\" Value=\"1\"/>\n"
                "    </Road>\n"
                "    <Intersection Nam=\"harbour_cross\"/>\n"
                "  </Level>\n"
                "  <Behaviour Name=\"UturnTolerance\" Value=\"0.5\"/>\n"
                "  <Behaviour Name=\"UTurnTolerance\" Valeu=\"0.5\"/>\n"
                "</Laneward>\n"}});
    const std::string tone = mod + "/Tonewright.xml:";
    const std::string lane = mod + "/Laneward.xml:";
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 1) << err;
    EXPECT_EQ(out,
        tone
            + "1: Tonewright musicSamplingRate=\"22050\": did nothing: unknown attribute `musicSamplingRate`; "
              "did you mean `MusicSamplingRate`?\n"
            + tone
            + "1: Tonewright ForcedMusicRMSLevl=\"2\": did nothing: unknown attribute `ForcedMusicRMSLevl`; "
              "did you mean `ForcedMusicRMSLevel`?\n"
            + tone + "1: Tonewright Loudness=\"3\": did nothing: unknown attribute\n" + tone
            + "2: Level Index=\"12\": did nothing: index out of range (0 to 6)\n" + tone
            + "3: Level: did nothing: no Index; `index` is probably meant as `Index`\n" + tone
            + "7: Mission Index=\"-1\": did nothing: index out of range (0 to 7)\n" + tone
            + "8: Mision: did nothing: unknown element in Level; did you mean `Mission`?\n" + tone
            + "9: Mission: did nothing: no Index\n" + tone
            + "11: interior: did nothing: unknown element in Tonewright; did you mean `Interior`?\n" + tone
            + "12: Interior: did nothing: no Name; `Nmae` is probably meant as `Name`\n" + tone
            + "13: Intr: did nothing: unknown element in Tonewright\n" + lane
            + "2: Behavior: did nothing: unknown element in Laneward; did you mean `Behaviour`?\n" + lane
            + "3: Level Index=\"7\": did nothing: index out of range (0 to 6)\n" + lane
            + "6: Behaviour Name=\"disableTrafficGroundSnaping\": did nothing: not a behaviour Road takes; "
              "did you mean `DisableTrafficGroundSnapping`?\n"
            + lane + "7: Behaviour Name=\"UTurnTolerance\": did nothing: not a behaviour Road takes\n" + lane
            + "9: Intersection: did nothing: no Name; `Nam` is probably meant as `Name`\n" + lane
            + "11: Behaviour Name=\"UturnTolerance\": did nothing: not a behaviour Laneward takes; "
              "did you mean `UTurnTolerance`?\n"
            + lane + "12: Behaviour: did nothing: no Value; `Valeu` is probably meant as `Value`\n" + lane
            + "12: Behaviour Valeu=\"0.5\": did nothing: unknown attribute `Valeu`; did you mean `Value`?\n" + "mod "
            + mod + ": Tonewright.xml 0 applied, 11 did nothing; Laneward.xml 0 applied, 8 did nothing\n");
}

// A script is compiled by the session's Lua as the session loads it, and not run: the one that
// would fail when run compiles.
TEST(CheckModsHints, ScriptsThatDoNotCompileAreReportedOnTheirLinesAndFail)
{
    const std::string mod = ModWith("scripts",
        {{"a.lua", "error(\"ran\")\n"}, {"b.lua", "local x =\nfunction f(\n"},
            {"c.lua", "AddDebugMode(\"c\", function()\n  return 1 +\nend)\n"}, {"notes.txt", "local = 1\n"}});
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 1);
    EXPECT_EQ(out,
        mod + "/Tonewright.xml: not there\n" + mod + "/Laneward.xml: not there\n" + mod
            + "/b.lua:2: '(' expected near 'f'\n" + mod + "/c.lua:3: unexpected symbol near 'end'\n" + "mod " + mod
            + ": Tonewright.xml not there; Laneward.xml not there; scripts: 1 compile, 2 do not\n");
    // Compile errors belong to the report on standard output, so standard error stays empty.
    EXPECT_EQ(err, "");
}

// Both XML files are missing here too, and the status is still 0, so in the test above it is the
// failed scripts that make it 1.
TEST(CheckModsHints, ScriptsThatCompileLeaveTheStatusZero)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " ZORB_EXAMPLES_DIR "/mods/trip-meter", &out, &err), 0) << err;
    EXPECT_EQ(out,
        ZORB_EXAMPLES_DIR
        "/mods/trip-meter/Tonewright.xml: not there\n" ZORB_EXAMPLES_DIR "/mods/trip-meter/Laneward.xml: not there\n"
        "mod " ZORB_EXAMPLES_DIR "/mods/trip-meter: Tonewright.xml not there; Laneward.xml not there; "
        "scripts: 1 compile, 0 do not\n");
}

// Without Peerglass the scripts' calls of AddDebugMode fail; zorbrun says why, once.
TEST(CheckModsHints, ASessionWithoutPeerglassSaysOnceWhyAddDebugModeIsMissing)
{
    // Two scripts fail in the same way, so that a reason given once per script would show up as a
    // fourth line.
    const std::string mod = ModWith("pages",
        {{"a.lua", "AddDebugMode(\"a\", function() return \"a\" end)\n"},
            {"b.lua", "AddDebugMode(\"b\", function() return \"b\" end)\n"}});
    std::string out, err;
    // Scripts that fail while running do not change the session's exit status.
    EXPECT_EQ(RunZorbrun("--load Laneward --mods " + mod, &out, &err), 0);
    // Lua names a script by the end of its path when the path is long, as the scratch folder's
    // may be: the scripts' own lines are held from their file names on.
    std::vector<std::string> lines;
    // An element is added before each read, so the read that fails at the end leaves one empty
    // string too many. Three lines of text make four elements, and the pop below brings them back
    // to three.
    for (std::istringstream text(err); std::getline(text, lines.emplace_back());)
        ;
    lines.pop_back();
    ASSERT_EQ(lines.size(), 3u) << err;
    // The size is compared first because the subtraction is unsigned: for a line shorter than the
    // ending it would wrap round to a huge position, and compare would throw.
    const auto endsWith = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    // The middle of the line, where Lua may shorten the path, is left unchecked.
    EXPECT_TRUE(lines[0].rfind("Scriptwell: ", 0) == 0
        && endsWith(lines[0], "/a.lua:1: attempt to call a nil value (global 'AddDebugMode')"))
        << lines[0];
    EXPECT_TRUE(lines[1].rfind("Scriptwell: ", 0) == 0
        && endsWith(lines[1], "/b.lua:1: attempt to call a nil value (global 'AddDebugMode')"))
        << lines[1];
    EXPECT_EQ(lines[2], "zorbrun: scripts call AddDebugMode, which Peerglass gives; Peerglass is not loaded");
    // The same scripts run with Peerglass loaded, which shows that its absence alone caused the
    // errors. err still holds the text of the first run, so the check below relies on RunZorbrun
    // replacing the string and not adding to it.
    EXPECT_EQ(RunZorbrun("--load Peerglass --mods " + mod, &out, &err), 0);
    EXPECT_EQ(err, "");
}

} // namespace
