// zorbrun --check-mods: every reason a mod file's element does nothing, on its line, from the
// modules' own readers; the files refused whole; the sample mods' reports; the exit statuses.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include "support/mod_folder.h"
#include "support/testbed_fixture.h"

namespace {

// Runs zorbrun with --check-mods as a user would and compares its whole standard output, byte for
// byte, and its exit status with what each case expects. The mods come from the fixture and
// example folders, or are written under the folder that Scratch() names just before the run.
// Status 0 means that no element did nothing, 1 that at least one did, and 2 that the command line
// itself was refused, with nothing on standard output. The report lists Tonewright.xml for every
// mod, then Laneward.xml for every mod, then one line of totals for each mod, so a new reason
// changes both its own line and a total.
const std::string Fixtures = ZORB_WORLD_DIR "/../mods";

// One folder shared by the tests that write mods, each under a name of its own. Two tests below
// end by deleting it whole, so a test has to write what it needs and cannot count on a folder left
// by an earlier one.
std::filesystem::path Scratch()
{
    return ScratchPath("check_mods");
}

// The broken mod and a later one that sets the same road again.
TEST(CheckMods, EachReasonAppearsForTheElementThatCausesIt)
{
    const std::string broken = Fixtures + "/broken";
    const std::string later = Fixtures + "/broken-later";
    const std::string tone = broken + "/Tonewright.xml:";
    const std::string lane = broken + "/Laneward.xml:";
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + broken + " --mods " + later, &out, &err), 1) << err;
    EXPECT_EQ(out,
        tone + "2: Tonewright ForcedMusicRMSLevel=\"3\": forced music RMS level 3\n" + tone
            + "2: Tonewright MusicSamplingRate=\"fast\": did nothing: not a number\n" + tone
            + "2: Tonewright Volume=\"11\": did nothing: unknown attribute\n" + tone
            + "3: Level Index=\"7\": did nothing: index out of range (0 to 6)\n" + tone
            + "4: Level: did nothing: no Index\n" + tone + "7: Level Index=\"two\": did nothing: not a number\n" + tone
            + "8: Level StartAmbienceEventIndex=\"33\": did nothing: shadowed by " + tone
            + "15 (Index 2 (level 3): start ambience 33)\n" + tone
            + "9: Mission StartAmbienceEventIndex=\"33\": Index 2 (level 3) mission slot 5: start ambience 33\n" + tone
            + "10: Mission Index=\"8\": did nothing: index out of range (0 to 7)\n" + tone
            + "11: Mission: did nothing: no StartAmbienceEventIndex\n" + tone
            + "12: Mission Index=\"x\": did nothing: not a number\n" + tone
            + "13: Misson: did nothing: unknown element in Level; did you mean `Mission`?\n" + tone
            + "15: Level StartAmbienceEventIndex=\"34\": Index 2 (level 3): start ambience 34\n" + tone
            + "16: Interior: did nothing: no Name\n" + tone
            + "17: Interior MusicEventIndex=\"none\": did nothing: no interior Church to remove\n" + tone
            + "18: Interior MusicEventIndex=\"7\": replaced interior Library: event 9 → 7\n" + tone
            + "19: Interior: did nothing: no MusicEventIndex\n" + tone
            + "20: Interior MusicEventIndex=\"12\": added interior Lighthouse at the end: event 12\n" + tone
            + "21: Interiour: did nothing: unknown element in Tonewright; did you mean `Interior`?\n" + tone
            + "23: Second: did nothing: unknown element in the document\n" + later + "/Tonewright.xml: not there\n"
            + lane
            + "2: Behaviour Value=\"ture\": did nothing: does not begin with true, yes, 1, false, no or 0 (in any "
              "letter case, with nothing before it)\n"
            + lane + "3: Behaviour Value=\"wide\": did nothing: not a number\n" + lane
            + "4: Behaviour: did nothing: no Name\n" + lane
            + "5: Behaviour Name=\"GroundSnapping\": did nothing: not a behaviour Laneward takes\n" + lane
            + "6: Road: did nothing: unknown element in Laneward\n" + lane
            + "7: Level Index=\"-1\": did nothing: index out of range (0 to 6)\n" + lane
            + "8: Level: did nothing: no Index\n" + lane + "11: Behaviour Value=\"yes\": did nothing: shadowed by "
            + later + "/Laneward.xml:4 (road \"Dock Road\" in Index 1 (level 2): ground snapping off)\n" + lane
            + "12: Behaviour Name=\"UTurnTolerance\": did nothing: not a behaviour Road takes\n" + lane
            + "14: Road: did nothing: no Name\n" + lane
            + "16: Behaviour Value=\"0.4\": intersection \"Dock Cross\" in Index 1 (level 2): U-turn tolerance 0.4\n"
            + lane
            + "17: Behaviour Name=\"DisableTrafficGroundSnapping\": did nothing: not a behaviour Intersection takes\n"
            + lane + "21: Behaviour Value=\"0.25\": Index 3 (level 4): U-turn tolerance 0.25\n" + lane
            + "22: Behaviour: did nothing: no Value\n" + lane
            + "22: did nothing: the file breaks off here (Error reading Attributes.); nothing after it is read\n"
            + later
            + "/Laneward.xml:4: Behaviour Value=\"no\": road \"Dock Road\" in Index 1 (level 2): ground snapping on\n"
            + "mod " + broken + ": Tonewright.xml 5 applied, 15 did nothing; Laneward.xml 2 applied, 13 did nothing\n"
            + "mod " + later + ": Tonewright.xml not there; Laneward.xml 1 applied, 0 did nothing\n");
}

// What comes before the break counts; the rest of the file, well-formed as it is, is not read.
TEST(CheckMods, ATruncatedFileListsWhatWasAppliedBeforeTheBreakAndNothingAfter)
{
    const std::string mod = WriteModFolder(Scratch(), "truncated", "Laneward.xml",
        "<Laneward>\n"
        "  <Behaviour Name=\"UTurnTolerance\" Value=\"0.1\"/>\n"
        "  <Level Index=\"0\">\n"
        "    <Behaviour Name=\"UTurnTolerance\" Value=\"0.2\"/>\n"
        "  </Lvl>\n"
        "  <Behaviour Name=\"DisableTrafficGroundSnapping\" Value=\"yes\"/>\n"
        "</Laneward>\n")
                                .string();
    std::string out;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out), 1);
    EXPECT_EQ(out,
        mod + "/Tonewright.xml: not there\n" + mod
            + "/Laneward.xml:2: Behaviour Value=\"0.1\": everywhere: U-turn tolerance 0.1\n" + mod
            + "/Laneward.xml:4: Behaviour Value=\"0.2\": Index 0 (level 1): U-turn tolerance 0.2\n" + mod
            + "/Laneward.xml:5: did nothing: the file breaks off here (Error reading end tag.); nothing after it is "
              "read\n"
            + "mod " + mod + ": Tonewright.xml not there; Laneward.xml 2 applied, 1 did nothing\n");
}

// Elements one inside the other: Nested(2) is <E><E></E></E>. It has no line breaks, so whatever
// depth stops the reader, the break is reported on the line where the text begins.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<E>";
    for (int i = 0; i < depth; ++i)
        text += "</E>";
    return text;
}

// One empty element with numbered attributes: Attributes(2) is <R A0="1" A1="1"/>. The names
// differ because XML forbids the same attribute twice on an element, and here only their number
// may be the cause of the error.
std::string Attributes(int count)
{
    std::string text = "<R";
    for (int i = 0; i < count; ++i)
        text += " A" + std::to_string(i) + "=\"1\"";
    return text + "/>";
}

TEST(CheckMods, AFileRefusedWholeSaysWhy)
{
    // The first document is sound and its attribute would apply; only the megabyte of spaces after
    // it takes the file over the limit. The totals therefore have to show 0 applied, and the
    // refusal counts as the one thing that did nothing. Its entry has no line number, as it
    // concerns the whole file.
    const std::pair<std::string, const char*> cases[] = {
        {"<R MusicSamplingRate=\"32000\"/>" + std::string(1024 * 1024, ' '), "larger than 1 MiB"},
        {"<!-- nothing but a comment -->", "no root element"},
    };
    int i = 0;
    for (const auto& [text, reason] : cases) {
        const std::string mod
            = WriteModFolder(Scratch(), "refused" + std::to_string(i++), "Tonewright.xml", text).string();
        std::string out;
        EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out), 1) << reason;
        EXPECT_EQ(out,
            mod + "/Tonewright.xml: did nothing: file refused: " + reason + "\n" + mod + "/Laneward.xml: not there\n"
                + "mod " + mod + ": Tonewright.xml 0 applied, 1 did nothing; Laneward.xml not there\n");
    }
}

// TinyXML's limits end the reading as a syntax error does: what came before counts.
TEST(CheckMods, AFileBeyondTinyXmlsLimitsBreaksOffThere)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<R MusicSamplingRate=\"32000\">\n" + Nested(256) + "\n</R>", "Error: elements nested too deeply."},
        {"<R MusicSamplingRate=\"32000\">\n" + Attributes(65) + "\n</R>", "Error: too many attributes on one element."},
    };
    int i = 0;
    for (const auto& [text, error] : cases) {
        const std::string mod
            = WriteModFolder(Scratch(), "limit" + std::to_string(i++), "Tonewright.xml", text).string();
        std::string out;
        EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out), 1) << error;
        // i has already been raised when the folder was named, so 1 means the first case, whose
        // unknown element is E, and 2 the second, where it is the inner R. The nested elements
        // give a single entry for the outermost E, none for those inside it; with the break that
        // makes 2 that did nothing.
        EXPECT_EQ(out,
            mod + "/Tonewright.xml:1: R MusicSamplingRate=\"32000\": music sampling rate 32000\n" + mod
                + "/Tonewright.xml:2: " + (i == 1 ? "E" : "R") + ": did nothing: unknown element in R\n" + mod
                + "/Tonewright.xml:2: did nothing: the file breaks off here (" + error + "); nothing after it is read\n"
                + mod + "/Laneward.xml: not there\n" + "mod " + mod
                + ": Tonewright.xml 1 applied, 2 did nothing; Laneward.xml not there\n");
    }
}

// Tonewright's reading starts from the world's interior music table, as the game's does.
TEST(CheckMods, InteriorsAreThoseOfTheWorld)
{
    // The same names turn out the other way round from the first test, which gives no --world:
    // there Library was in the table and Lighthouse was added, here Lighthouse is in it with event
    // 1 and Library is missing.
    const std::string mod = WriteModFolder(Scratch(), "harbour", "Tonewright.xml",
        "<T>\n"
        "  <Interior Name=\"Lighthouse\" MusicEventIndex=\"7\"/>\n"
        "  <Interior Name=\"Cannery\" MusicEventIndex=\"\"/>\n"
        "  <Interior Name=\"Library\" MusicEventIndex=\"\"/>\n"
        "</T>\n")
                                .string();
    std::string out, err;
    EXPECT_EQ(
        RunZorbrun("--check-mods --world " ZORB_WORLD_DIR "/tonewright_interiors.json --mods " + mod, &out, &err), 1)
        << err;
    EXPECT_EQ(out,
        mod + "/Tonewright.xml:2: Interior MusicEventIndex=\"7\": replaced interior Lighthouse: event 1 → 7\n" + mod
            + "/Tonewright.xml:3: Interior MusicEventIndex=\"\": removed interior Cannery\n" + mod
            + "/Tonewright.xml:4: Interior MusicEventIndex=\"\": did nothing: no interior Library to remove\n" + mod
            + "/Laneward.xml: not there\n" + "mod " + mod
            + ": Tonewright.xml 2 applied, 1 did nothing; Laneward.xml not there\n");
}

// The report of a sample mod's documentation page, run from the project's folder.
std::string DocumentedReport(const std::string& page)
{
    std::ifstream file(ZORB_DOCS_DIR "/" + page);
    std::string report;
    // Set once the command line has been seen, so indented text earlier on the page is not taken
    // for the report. A page that cannot be opened or has no such command yields an empty string,
    // and the comparison in the caller then fails.
    bool inside = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("    zorbrun --check-mods", 0) == 0) {
            inside = true;
            continue;
        }
        // The first line without the indent ends the report, an empty one included. While nothing
        // has been collected yet such lines are passed over, so a gap between the command and its
        // output does no harm.
        if (inside && line.rfind("    ", 0) != 0 && !report.empty())
            break;
        // Removes the four spaces of the code block and puts back the line break that getline took
        // off, so that the text can equal the program's output exactly.
        if (inside && line.rfind("    ", 0) == 0)
            report += line.substr(4) + "\n";
    }
    return report;
}

TEST(CheckMods, TheSampleModsDoNothingInVainAndTheirPagesShowTheirReports)
{
    const std::pair<const char*, const char*> samples[] = {
        {"harbour-nights", "tonewright-xml.md"},
        {"quiet-lanes", "laneward-xml.md"},
    };
    for (const auto& [mod, page] : samples) {
        std::string out, err;
        EXPECT_EQ(RunZorbrun(std::string("--check-mods --mods " ZORB_EXAMPLES_DIR "/mods/") + mod, &out, &err), 0)
            << err;
        // The pages show paths relative to the project's folder, while the run prints them in
        // full. Each search starts again from the front, so the loop ends only as long as the word
        // put in does not itself contain ZORB_EXAMPLES_DIR.
        for (size_t at; (at = out.find(ZORB_EXAMPLES_DIR)) != std::string::npos;)
            out.replace(at, std::string(ZORB_EXAMPLES_DIR).size(), "examples");
        // The colon matters: the totals always say "0 did nothing", without one, and must not
        // match.
        EXPECT_EQ(out.find("did nothing:"), std::string::npos) << out;
        EXPECT_EQ(out, DocumentedReport(page)) << page;
    }
}

TEST(CheckMods, AMissingModFolderIsAUsageError)
{
    std::string out, err;
    // A missing folder stops the run before any report, unlike a missing file in a folder that
    // exists, which is merely listed as "not there".
    EXPECT_EQ(RunZorbrun("--check-mods --mods /nonexistent/mod", &out, &err), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "zorbrun: no mod folder /nonexistent/mod\n");
}

} // namespace

namespace {

// A mod root of exactly `length` characters under the scratch folder, made of folders short
// enough for any file system.
std::string RootOfLength(size_t length, const std::string& name)
{
    std::string root = (Scratch() / name).string();
    while (root.size() < length) {
        // The 1 taken off is for the slash; it cannot wrap below zero, as the loop runs only while
        // the root is too short. From 60 characters to 246: 100 are added with a slash, giving
        // 161, then 84 with a slash, giving 246.
        const size_t part = std::min<size_t>(100, length - root.size() - 1);
        // With a single character left, part is 0 and the lower bound makes it 1. That adds one
        // character too many, which the resize below cuts off. The resize would also cut a start
        // already longer than the length, so the length asked for must exceed that of the scratch
        // folder and name.
        root += "/" + std::string(std::max<size_t>(part, 1), 'd');
    }
    root.resize(length);
    return root;
}

const char* const LongPathLine = "did nothing: path too long, the module reads nothing here (at most 259 characters)\n";
// What Laneward itself reports during a session, printed on standard error; LongPathLine is how
// --check-mods words the same condition.
const char* const TooShort = "An attempt was made to copy a string into a buffer too short to hold the string.";

// From 247 characters on, "/Laneward.xml" no longer fits the module's 259: the module opens
// nothing, its reporter says so, and the report says what the module read. 246 still fits.
TEST(CheckMods, AModRootTooLongForTheModulesPathIsReportedAsTheModuleSeesIt)
{
    const std::string xml = R"(<L><Behaviour Name="UTurnTolerance" Value="0.3"/></L>)";
    // "/Laneward.xml" has 13 characters: 246 + 13 = 259 fits, 247 + 13 = 260 does not.
    // "/Tonewright.xml" has 15 and is too long at both lengths, which is why the status is 1 even
    // when Laneward's file is read.
    for (size_t length : {246u, 247u}) {
        SCOPED_TRACE(length);
        const std::string root = RootOfLength(length, "long" + std::to_string(length));
        ASSERT_EQ(root.size(), length);
        std::filesystem::create_directories(root);
        std::ofstream(root + "/Laneward.xml", std::ios::binary) << xml;
        std::string out, err;
        const bool fits = length == 246;
        EXPECT_EQ(RunZorbrun("--check-mods --mods " + root, &out, &err), 1) << err;
        EXPECT_EQ(out,
            root + "/Tonewright.xml: " + LongPathLine
                + (fits ? root + "/Laneward.xml:1: Behaviour Value=\"0.3\": everywhere: U-turn tolerance 0.3\n"
                        : root + "/Laneward.xml: " + LongPathLine)
                + "mod " + root + ": Tonewright.xml 0 applied, 1 did nothing; Laneward.xml "
                + (fits ? "1 applied, 0 did nothing\n" : "0 applied, 1 did nothing\n"));
        // Runs the module in a real session to hold the report against what it does. Index 9 with
        // no road and no intersection leaves only the setting made everywhere, so the answer is
        // the file's 0.3, or 0.05 when the file was not read. The module's complaint does not
        // change the exit status of 0.
        EXPECT_EQ(
            RunZorbrun("--load Laneward --world " ZORB_EXAMPLES_DIR "/world.json --mods " + root + " --traffic 9,,",
                &out, &err),
            0);
        EXPECT_EQ(out,
            std::string("Index 9 (no story level), road \"\", intersection \"\": ground snapping on, U-turn tolerance ")
                + (fits ? "0.3\n" : "0.05\n"));
        EXPECT_EQ(err, fits ? "" : std::string("zorbrun: Laneward reported: ") + TooShort + "\n");
    }
    std::filesystem::remove_all(Scratch());
}

// What is not a regular file the module's reading does not open, on either target, and the
// report says so: it neither hangs on a FIFO nor reads a device nor calls a folder a document.
TEST(CheckMods, WhatIsNotARegularFileIsNotThereForTheReportAsForTheModule)
{
    const std::string mod = (Scratch() / "kinds").string();
    const std::string notThere = mod + "/Tonewright.xml: not there\n" + mod + "/Laneward.xml: not there\n" + "mod "
        + mod + ": Tonewright.xml not there; Laneward.xml not there\n";
    // Folders bearing the files' names. Tonewright.xml stays one to the end of the test, while
    // Laneward.xml is replaced by other kinds below. Files that are not there count neither as
    // applied nor as having done nothing, hence status 0.
    std::filesystem::create_directories(mod + "/Tonewright.xml");
    std::filesystem::create_directories(mod + "/Laneward.xml");
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 0) << err;
    EXPECT_EQ(out, notThere);
#ifndef _WIN32
    std::filesystem::remove(mod + "/Laneward.xml");
    // Reading through this link would never reach an end of file.
    std::filesystem::create_symlink("/dev/zero", mod + "/Laneward.xml");
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 0) << err;
    EXPECT_EQ(out, notThere);
    std::filesystem::remove(mod + "/Laneward.xml");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The call has to be asserted: if it failed, the file would simply be missing, the
    // report would be the same, and the check would pass without having tested anything.
    ASSERT_EQ(mkfifo((mod + "/Laneward.xml").c_str(), 0600), 0);
    EXPECT_EQ(RunZorbrun("--check-mods --mods " + mod, &out, &err), 0) << err;
    EXPECT_EQ(out, notThere);
#endif
    std::filesystem::remove_all(Scratch());
}

// One command line that is refused. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct RefusedCase {
    const char* name;
    std::string arguments;
    std::string error;
};

// GoogleTest finds this by its name and the argument's type, and uses it to show the parameter;
// otherwise it would fall back to dumping the object's bytes.
void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckModsRefused : public testing::TestWithParam<RefusedCase> { };

TEST_P(CheckModsRefused, WithStatusTwoAndAMessage)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun(GetParam().arguments, &out, &err), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, GetParam().error);
}

// Starts with a space because it is appended directly to other arguments. It supplies a mod folder
// that passes on its own with status 0, so the option beside it is the only reason left for
// refusing the run.
const std::string SampleMod = " --mods " ZORB_EXAMPLES_DIR "/mods/quiet-lanes";

// A world does not stand in for mod folders, so the second case gets the same message as the
// first. --patches comes before --check-mods, the other session options after it: the order makes
// no difference to the refusal.
INSTANTIATE_TEST_SUITE_P(Options, CheckModsRefused,
    testing::Values(
        RefusedCase {"NoMods", "--check-mods", "zorbrun: --check-mods: no mod folders given (--mods DIR)\n"},
        RefusedCase {"NoModsWithAWorld", "--check-mods --world " ZORB_EXAMPLES_DIR "/world.json",
            "zorbrun: --check-mods: no mod folders given (--mods DIR)\n"},
        RefusedCase {"Traffic", "--check-mods --traffic 0,a,b" + SampleMod,
            "zorbrun: --check-mods runs no session, so --traffic cannot be used with it\n"},
        RefusedCase {"Patches", "--patches --check-mods" + SampleMod,
            "zorbrun: --check-mods runs no session, so --patches cannot be used with it\n"},
        RefusedCase {"Text", "--check-mods --text" + SampleMod,
            "zorbrun: --check-mods runs no session, so --text cannot be used with it\n"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
