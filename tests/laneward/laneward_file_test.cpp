// Laneward.xml as the game sees it: every file is read on message 0 and the patched traffic
// code shows what it set, value by value.
#include <limits>
#include <optional>
#include <regex>
#include "support/laneward_fixture.h"
#include "support/markup_limits.h"
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using Site = testbed::TrafficSite;

// Checks how Laneward.xml is read by looking only at its effect: a test writes one or more mod
// files, starts the launcher, picks a level and runs a patched traffic site. Snapping shows in
// whether a car's position is left alone, the U-turn tolerance in the bits a site pushes. The
// value tables lay a road's or intersection's setting over a level's, so that a value that was not
// read shows as the level's. Later tests cover several mods, files that break off and files that
// cannot be used. Mods have to be added before the launcher starts, because the files are read
// then.
constexpr Vector3 Above {10.0f, 7.0f, 20.0f};

class LanewardFileTest : public LanewardTest {
protected:
    // Whether site A leaves the car on HarbourRoad alone in the level.
    bool SnappingDisabled(int32_t level, uint32_t car = HarbourCar)
    {
        // The level stays set after the call, so each helper sets its own before it runs a site.
        SetLevel(level);
        // Snapping would replace the height of 7 with the ground's, so an unchanged position means
        // that snapping is off.
        return SnapA(car, Above) == Above;
    }

    // Gives the float's bit pattern, so comparisons with Bits are exact and also work for
    // infinities. An intersection without a value of its own shows the level's, then the root's,
    // then the default.
    uint32_t Tolerance(int32_t level, uint32_t intersection = HarbourCross)
    {
        SetLevel(level);
        return PushedTolerance(Site::Tolerance1, intersection);
    }
};

// --- boolean values ---------------------------------------------------------------------------

enum class Read { True, False, Unset };

// Unset means that the value does not count and the level's own setting shows through.
struct BooleanCase {
    const char* name;
    const char* value; // null: no Value attribute
    Read read;
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages, so it must stay in the namespace of the type.
void PrintTo(const BooleanCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanewardBooleanTest : public LanewardFileTest, public testing::WithParamInterface<BooleanCase> { };

// The road's value over level 2's true and level 3's false: what it read shows in both.
TEST_P(LanewardBooleanTest, TheRoadsValueReadsAsTheTableSays)
{
    const BooleanCase& c = GetParam();
    // A null value leaves the attribute out altogether, while an empty string writes Value="".
    // Both are cases of their own in the table.
    const std::string road = std::string(R"(<Road Name="HarbourRoad"><Behaviour Name="DisableTrafficGroundSnapping")")
        + (c.value ? std::string(" Value=\"") + c.value + "\"" : "") + "/></Road>";
    StartWith(R"(<L><Level Index="2"><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/>)" + road
        + R"(</Level><Level Index="3"><Behaviour Name="DisableTrafficGroundSnapping" Value="false"/>)" + road
        + "</Level></L>");
    // One level alone could not tell a read value from an inherited one. "off" is unset, so level
    // 2 keeps its true and level 3 its false; "yes" gives true in both and "no" false in both.
    EXPECT_EQ(SnappingDisabled(2), c.read != Read::False);
    EXPECT_EQ(SnappingDisabled(3), c.read == Read::True);
}

// Text after a leading yes or no does not matter, but the first letter alone is not enough:
// "yellow" and "nine" stay unset. A space in front also leaves the value unset. Of the numbers, 10
// counts as true and 0.5 as false.
INSTANTIATE_TEST_SUITE_P(Values, LanewardBooleanTest,
    testing::Values(BooleanCase {"True", "true", Read::True}, BooleanCase {"YesInAnyCase", "yEs", Read::True},
        BooleanCase {"BeginsWithYes", "Yes please", Read::True}, BooleanCase {"One", "1", Read::True},
        BooleanCase {"Ten", "10", Read::True}, BooleanCase {"False", "FALSE", Read::False},
        BooleanCase {"No", "no", Read::False}, BooleanCase {"BeginsWithNo", "nope", Read::False},
        BooleanCase {"Zero", "0", Read::False}, BooleanCase {"ZeroPointFive", "0.5", Read::False},
        BooleanCase {"OtherWord", "off", Read::Unset}, BooleanCase {"LeadingSpace", " yes", Read::Unset},
        BooleanCase {"FirstLetterOfTrue", "tame", Read::Unset}, BooleanCase {"FirstLetterOfYes", "yellow", Read::Unset},
        BooleanCase {"FirstLetterOfFalse", "fine", Read::Unset}, BooleanCase {"FirstLetterOfNo", "nine", Read::Unset},
        BooleanCase {"Empty", "", Read::Unset}, BooleanCase {"NoValue", nullptr, Read::Unset}),
    [](const testing::TestParamInfo<BooleanCase>& info) { return info.param.name; });

// --- number values ----------------------------------------------------------------------------

struct NumberCase {
    // Becomes part of the googletest name, so it may hold only letters and digits and must differ
    // from the other rows' names.
    const char* name;
    // Pasted into the markup without escaping, so it must not hold a quotation mark, an ampersand
    // or an angle bracket.
    const char* value;
    std::optional<float> read; // none: unset, the level's 0.2 shows
};

void PrintTo(const NumberCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanewardNumberTest : public LanewardFileTest, public testing::WithParamInterface<NumberCase> { };

// The level gives 0.2 and the intersection the value under test, so the intersection's wins if it
// can be read.
TEST_P(LanewardNumberTest, TheIntersectionsValueReadsAsTheTableSays)
{
    const NumberCase& c = GetParam();
    StartWith(std::string(R"(<L><Level Index="2"><Behaviour Name="UTurnTolerance" Value="0.2"/>
  <Intersection Name="HarbourCross"><Behaviour Name="UTurnTolerance" Value=")")
        + c.value + R"("/></Intersection></Level></L>)");
    // An unset case expects 0.2, so a row whose own value is 0.2 would prove nothing.
    EXPECT_EQ(Tolerance(2), Bits(c.read.value_or(0.2f)));
}

// Reading stops at the first character that cannot continue the number: " -2.5e-1m" gives -0.25,
// and "0x10" gives the 0 before the x. Values too large become infinite: 1e39 is above the float
// range, and 12345.678e305 is about 1.2e309, above the double range although 305 alone is not.
// 2e-324 is less than half of the smallest double and becomes 0. A text without digits, "inf"
// included, stays unset.
INSTANTIATE_TEST_SUITE_P(Values, LanewardNumberTest,
    testing::Values(NumberCase {"Decimal", "0.3", 0.3f}, NumberCase {"SpaceSignExponentAndMore", " -2.5e-1m", -0.25f},
        NumberCase {"Plus", "+1.5", 1.5f}, NumberCase {"NoLeadingDigit", ".5", 0.5f},
        NumberCase {"NoDigitAfterThePoint", "5.", 5.0f}, NumberCase {"Whole", "7", 7.0f},
        NumberCase {"HexIsItsZero", "0x10", 0.0f}, NumberCase {"Word", "wide", std::nullopt},
        NumberCase {"BeyondFloat", "1e39", std::numeric_limits<float>::infinity()},
        NumberCase {"BeyondDouble", "1e400", std::numeric_limits<float>::infinity()},
        NumberCase {"NegativeBeyondDouble", "-1e400", -std::numeric_limits<float>::infinity()},
        NumberCase {"BeyondDoubleWithManyDigits", "12345.678e305", std::numeric_limits<float>::infinity()},
        NumberCase {"BelowDouble", "1e-400", 0.0f}, NumberCase {"BelowDoublesSmallestStep", "2e-324", 0.0f},
        NumberCase {"BelowDoubleAfterZeros", "0.0001e-320", 0.0f}, NumberCase {"Infinity", "inf", std::nullopt},
        NumberCase {"Empty", "", std::nullopt}, NumberCase {"PointAlone", ".", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

// --- where behaviours are read ----------------------------------------------------------------

struct IndexCase {
    // Used as the test's name, because the index text itself may be empty or hold a space or a
    // minus sign, which googletest does not accept.
    const char* name;
    const char* index;
    int32_t level; // -1: no level
};

void PrintTo(const IndexCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanewardIndexTest : public LanewardFileTest, public testing::WithParamInterface<IndexCase> { };

TEST_P(LanewardIndexTest, OnlyAnIndexOfZeroToSixNamesALevel)
{
    const IndexCase& c = GetParam();
    StartWith(std::string(R"(<L><Level Index=")") + c.index
        + R"("><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Level></L>)");
    // All seven levels are asked, so an index that sets the wrong level fails as well as one that
    // sets none. With -1 the comparison is false throughout, so no level may have the setting.
    for (int32_t level = 0; level < 7; ++level)
        EXPECT_EQ(SnappingDisabled(level), level == c.level) << level;
}

// Unlike the boolean values, an index may have a space in front: " 4" names level 4. Letters after
// the digits are ignored, so "3abc" names level 3.
INSTANTIATE_TEST_SUITE_P(Indices, LanewardIndexTest,
    testing::Values(IndexCase {"Zero", "0", 0}, IndexCase {"Six", "6", 6}, IndexCase {"Seven", "7", -1},
        IndexCase {"MinusOne", "-1", -1}, IndexCase {"ThreeAndLetters", "3abc", 3}, IndexCase {"LeadingSpace", " 4", 4},
        IndexCase {"Word", "four", -1}, IndexCase {"Empty", "", -1}),
    [](const testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

// Only Level elements name levels, whatever Index the others carry.
TEST_F(LanewardFileTest, BehavioursOutOfPlaceOrWithoutNameAreIgnored)
{
    // Each element breaks one rule: a missing name, a name in the wrong case, an element other
    // than Level carrying an Index, a Road outside a Level, a behaviour that its parent does not
    // take, a Road without a name, and an unknown parent. One that was accepted by mistake would
    // show in a check below.
    StartWith(R"(<AnyRoot>
  <Behaviour Value="true"/>
  <Behaviour Name="disabletrafficgroundsnapping" Value="true"/>
  <Behaviour Name="uturntolerance" Value="0.4"/>
  <Level Index="1"/>
  <Levels Index="3"><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Levels>
  <Behaviour Index="4"><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Behaviour>
  <Road Name="HarbourRoad"><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Road>
  <Level Index="2">
    <Road Name="HarbourRoad"><Behaviour Name="UTurnTolerance" Value="0.4"/></Road>
    <Intersection Name="HarbourCross"><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Intersection>
    <Road><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Road>
    <Other><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></Other>
  </Level>
</AnyRoot>)");
    // Level 2 holds the misplaced behaviours, and 3 and 4 are the indices carried by the elements
    // that are not levels. The second car shows a setting that was wrongly taken for the whole
    // level.
    for (int32_t level : {2, 3, 4}) {
        EXPECT_FALSE(SnappingDisabled(level)) << level;
        EXPECT_FALSE(SnappingDisabled(level, MillCar)) << level;
        EXPECT_EQ(Tolerance(level), DefaultToleranceBits) << level;
    }
}

TEST_F(LanewardFileTest, TheRootsNameDoesNotMatterAndItsBehavioursHoldEverywhere)
{
    // The declaration and the comment ahead of the root are skipped, and a second top-level
    // element is not read: its 0.9 must not replace the 0.15.
    StartWith(R"(<?xml version="1.0"?><!-- traffic --><Whatever>
  <Behaviour Name="UTurnTolerance" Value="0.15"/><Behaviour Name="DisableTrafficGroundSnapping" Value="yes"/>
</Whatever><Second><Behaviour Name="UTurnTolerance" Value="0.9"/></Second>)");
    // No Level element can name level 7, yet the root's behaviours hold there too.
    for (int32_t level : {0, 6, 7}) {
        EXPECT_TRUE(SnappingDisabled(level)) << level;
        EXPECT_EQ(Tolerance(level), Bits(0.15f)) << level;
    }
}

// --- several mods and repeated elements ---------------------------------------------------------

// Every mod is read: the last one's tolerance counts as well.
TEST_F(LanewardFileTest, TheSameRoadInLaterModsTakesTheirValuesAndKeepsWhatTheyDoNotGive)
{
    Load({"Laneward"});
    const std::string road = R"(<L><Level Index="2"><Road Name="HarbourRoad">%s</Road>
  <Intersection Name="HarbourCross">%s</Intersection></Level></L>)";
    // The inner replacement fills only the first placeholder, the road's; the outer one then fills
    // what is left, the intersection's. Without the first-only flag the snapping behaviour would
    // land in both places. A dollar sign in either text would be taken as a format code.
    auto withBehaviours = [&](const std::string& snapping, const std::string& tolerance) {
        return std::regex_replace(
            std::regex_replace(road, std::regex("%s"), snapping, std::regex_constants::format_first_only),
            std::regex("%s"), tolerance);
    };
    AddMod("first",
        withBehaviours(R"(<Behaviour Name="DisableTrafficGroundSnapping" Value="false"/>)",
            R"(<Behaviour Name="UTurnTolerance" Value="0.1"/>)"));
    AddMod("second",
        withBehaviours(R"(<Behaviour Name="DisableTrafficGroundSnapping" Value="true"/>)",
            R"(<Behaviour Name="UTurnTolerance" Value="0.3"/>)"));
    // Neither "maybe" nor "wide" can be read, so the second mod's values must survive this one.
    AddMod("third",
        withBehaviours(R"(<Behaviour Name="DisableTrafficGroundSnapping" Value="maybe"/>)",
            R"(<Behaviour Name="UTurnTolerance" Value="wide"/>)"));
    // Naming the road and the intersection without any behaviour must not reset them either.
    AddMod("fourth", withBehaviours("", ""));
    // This mod names the same level but another intersection, so HarbourCross keeps its 0.3 while
    // MillCross gets 0.7.
    AddMod("fifth", R"(<L><Level Index="2"><Intersection Name="MillCross">
  <Behaviour Name="UTurnTolerance" Value="0.7"/></Intersection></Level></L>)");
    launcher().Start();
    EXPECT_TRUE(SnappingDisabled(2));
    EXPECT_EQ(Tolerance(2), Bits(0.3f));
    EXPECT_EQ(Tolerance(2, MillCross), Bits(0.7f));
}

// Hundreds of roads and intersections of long names over several mods: each keeps its own value
// however many came before it, and unloading leaves no block behind.
TEST_F(LanewardFileTest, ManyLongNamedRoadsAndIntersectionsKeepTheirOwnValues)
{
    const auto road = [](int i) { return "harbour_district_approach_road_" + std::to_string(i); };
    const auto cross = [](int i) { return "harbour_district_crossing_" + std::to_string(i); };
    Load({"Laneward"});
    // Four mods of 150 give numbers 0 to 599 for the roads and for the intersections, with no name
    // used twice.
    constexpr int PerMod = 150;
    for (int mod = 0; mod < 4; ++mod) {
        std::string xml = R"(<L><Level Index="2">)";
        // Each value follows from the number: road 299 is odd and gets true, and crossing 299 gets
        // 299.5. A mix-up between neighbours therefore shows. Halves of this size are exact in a
        // float, so the bits can be compared.
        for (int i = mod * PerMod; i < (mod + 1) * PerMod; ++i)
            xml += "<Road Name=\"" + road(i) + R"("><Behaviour Name="DisableTrafficGroundSnapping" Value=")"
                + (i % 2 ? "true" : "false") + R"("/></Road><Intersection Name=")" + cross(i)
                + R"("><Behaviour Name="UTurnTolerance" Value=")" + std::to_string(i) + R"(.5"/></Intersection>)";
        AddMod("mod" + std::to_string(mod), xml + "</Level></L>");
    }
    launcher().Start();
    constexpr uint32_t HarbourRoad = 0x1C002000;
    // The first two, the pair on either side of the border between the second and third mod, and
    // the last two; each pair has an even and an odd number.
    for (const int i : {0, 1, 299, 300, 598, 599}) {
        // One road and one intersection in the game's memory are renamed for each number, in place
        // of 600 of each. This relies on the names being looked up when the site runs, not when
        // the file is read.
        fk::NameRoad(host::Ptr(HarbourRoad), road(i));
        *host::At<NameKey>(host::Ptr(HarbourCross), 0xF8) = fk::KeyOf(cross(i));
        EXPECT_EQ(SnappingDisabled(2), i % 2 == 1) << road(i);
        EXPECT_EQ(Tolerance(2), Bits(i + 0.5f)) << cross(i);
    }
    // Blocks are counted only after the shutdown, since the settings have to stay allocated while
    // the module runs.
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Laneward.zorb"), 0u);
}

// A Value that does not read leaves the value an earlier element gave.
TEST_F(LanewardFileTest, AnUnreadableValueKeepsTheEarlierOne)
{
    // Both behaviours are followed by one with an unreadable Value and one with no Value at all,
    // and neither may clear what was set.
    StartWith(R"(<L>
  <Behaviour Name="DisableTrafficGroundSnapping" Value="yes"/><Behaviour Name="DisableTrafficGroundSnapping" Value="maybe"/>
  <Behaviour Name="DisableTrafficGroundSnapping"/>
  <Behaviour Name="UTurnTolerance" Value="0.3"/><Behaviour Name="UTurnTolerance" Value="wide"/>
  <Behaviour Name="UTurnTolerance"/>
</L>)");
    EXPECT_TRUE(SnappingDisabled(1));
    EXPECT_EQ(Tolerance(1), Bits(0.3f));
}

// Two names whose keys share their low word (FNV-1a 0x653B0115) are two intersections.
TEST_F(LanewardFileTest, IntersectionsAreToldApartByTheirWholeNameKey)
{
    *host::At<NameKey>(host::Ptr(HarbourCross), 0xF8) = fk::KeyOf("Cross281191");
    *host::At<NameKey>(host::Ptr(MillCross), 0xF8) = fk::KeyOf("Cross455080");
    // Guards the premise: should the two names no longer share a low word, the checks below would
    // pass without testing anything.
    ASSERT_EQ(fk::KeyOf("Cross281191").Low, fk::KeyOf("Cross455080").Low);
    StartWith(R"(<L><Level Index="2">
  <Intersection Name="Cross281191"><Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection>
  <Intersection Name="Cross455080"><Behaviour Name="UTurnTolerance" Value="0.6"/></Intersection>
</Level></L>)");
    EXPECT_EQ(Tolerance(2, HarbourCross), Bits(0.3f));
    EXPECT_EQ(Tolerance(2, MillCross), Bits(0.6f));
}

TEST_F(LanewardFileTest, WithinOneFileALaterElementWins)
{
    // Covers a repeated behaviour under one parent and a repeated Level with the same intersection
    // inside. The second Level adds to the first, and its 0.8 replaces the 0.7.
    StartWith(R"(<L>
  <Behaviour Name="UTurnTolerance" Value="0.1"/><Behaviour Name="UTurnTolerance" Value="0.6"/>
  <Level Index="4"><Intersection Name="MillCross"><Behaviour Name="UTurnTolerance" Value="0.7"/></Intersection></Level>
  <Level Index="4"><Intersection Name="MillCross"><Behaviour Name="UTurnTolerance" Value="0.8"/></Intersection></Level>
</L>)");
    EXPECT_EQ(Tolerance(0), Bits(0.6f));
    EXPECT_EQ(Tolerance(4, MillCross), Bits(0.8f));
}

// --- files that are not whole ------------------------------------------------------------------

TEST_F(LanewardFileTest, AFileThatBreaksOffKeepsWhatCameBeforeTheBreak)
{
    // The text ends inside the level's Name attribute, so that behaviour has neither a full name
    // nor a value, while the root's 0.25 was already complete.
    StartWith(R"(<L><Behaviour Name="UTurnTolerance" Value="0.25"/><Level Index="2"><Behaviour Name="Disab)");
    EXPECT_EQ(Tolerance(2), Bits(0.25f));
    EXPECT_FALSE(SnappingDisabled(2));
}

TEST_F(LanewardFileTest, AModWithoutAFileOrWithAnEmptyOneContributesNothing)
{
    Load({"Laneward"});
    AddMod("empty", "");
    AddMod("text", "no markup at all");
    // The process number in the folder's name keeps test processes that run at the same time
    // apart.
    const std::filesystem::path bare
        = std::filesystem::path(testing::TempDir()) / ("laneward_bare_" + std::to_string(getpid()));
    std::filesystem::create_directories(bare);
    launcher().AddMod(bare.string());
    AddMod("last", R"(<L><Behaviour Name="UTurnTolerance" Value="0.35"/></L>)");
    // Cleared just before the start, so that the requests line up with the mods: 0 is "empty", 1
    // "text", 2 the bare folder and 3 "last".
    fk::ClearModFileRequests();
    launcher().Start();
    std::filesystem::remove_all(bare);
    EXPECT_EQ(Tolerance(3), Bits(0.35f));
    const auto requests = fk::ModFileRequests();
    // Fatal, because the lines below index into the list. Four requests mean that a mod without
    // the file is still asked for it and does not stop the ones after it.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].path, bare.wstring() + L"/Laneward.xml");
    EXPECT_FALSE(requests[2].opened);
    EXPECT_EQ(requests[3].arguments, (std::vector<int> {1, 0, 0, 0, 1, 1}));
    // Files that held nothing useful have to be closed as well.
    EXPECT_EQ(fk::OpenModFileCount(), 0u);
}

// The mod file system opens regular files only: a folder, a FIFO or a link to a device of the
// file's name is no file, and the next mod is read.
TEST_F(LanewardFileTest, WhatIsNotARegularFileIsNotOpened)
{
    Load({"Laneward"});
    const std::string folder = AddMod("folder", "");
    std::filesystem::remove(folder + "/Laneward.xml");
    // The folder inside keeps this one from being empty, so that it is plainly a directory under
    // the file's name.
    std::filesystem::create_directories(folder + "/Laneward.xml/inside");
#ifndef _WIN32
    const std::string fifo = AddMod("fifo", "");
    std::filesystem::remove(fifo + "/Laneward.xml");
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so an
    // attempt to open it could hang the test.
    ASSERT_EQ(mkfifo((fifo + "/Laneward.xml").c_str(), 0600), 0);
    const std::string device = AddMod("device", "");
    std::filesystem::remove(device + "/Laneward.xml");
    // The device never reaches an end of file, so reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", device + "/Laneward.xml");
#endif
    AddMod("last", R"(<L><Behaviour Name="UTurnTolerance" Value="0.35"/></L>)");
    fk::ClearModFileRequests();
    launcher().Start();
    EXPECT_EQ(Tolerance(3), Bits(0.35f));
    const auto requests = fk::ModFileRequests();
    ASSERT_FALSE(requests.empty());
    // Counts from the end of the list, because there are three refused requests on linux but only
    // one on Windows. The list was asserted not to be empty, which the call to back needs.
    for (size_t i = 0; i + 1 < requests.size(); ++i)
        EXPECT_FALSE(requests[i].opened) << i;
    EXPECT_TRUE(requests.back().opened);
}

} // namespace

namespace {

// --- files TinyXML must not be given, or only within its limits ----------------------------

// The bytes, with that many spaces before their last element's end tag: a large file is made
// only while its test runs.
struct UnusableCase {
    std::string what;
    std::string bytes;
    // Zero leaves the bytes as they are. Any other number needs an end tag in the bytes to insert
    // before.
    size_t spaces = 0;
};

// Prints the name alone, which keeps the bytes, a NUL among them, out of the test output.
void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.what;
}

class LanewardUnusableFile : public LanewardFileTest, public testing::WithParamInterface<UnusableCase> { };

TEST_P(LanewardUnusableFile, ContributesNothingAndTheNextModIsRead)
{
    Load({"Laneward"});
    std::string bytes = GetParam().bytes;
    // The spaces go inside the root element, so the file stays well formed and only its size sets
    // it apart.
    if (GetParam().spaces)
        bytes.insert(bytes.rfind("</"), GetParam().spaces, ' ');
    AddMod("unusable", bytes);
    AddMod("next", R"(<L><Level Index="2"><Intersection Name="HarbourCross">
  <Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection></Level></L>)");
    launcher().Start();
    EXPECT_EQ(Tolerance(2), Bits(0.3f));
    // The next mod sets HarbourCross only. MillCross would show the 0.9 of the unusable file if
    // any of it had been taken.
    EXPECT_EQ(Tolerance(2, MillCross), DefaultToleranceBits);
    EXPECT_EQ(LanewardPatches().size(), 9u);
}

// The string with the NUL is built with its length, 74, since a constructor without one would stop
// at the NUL and lose the markup after it.
INSTANTIATE_TEST_SUITE_P(Cases, LanewardUnusableFile,
    testing::Values(UnusableCase {"OnlyADeclarationAndAComment", "<?xml version=\"1.0\"?>\n<!-- <L/> -->\n"},
        // CVE-2023-34194: a NUL after white space in the declaration.
        UnusableCase {"NulAfterWhiteSpaceInTheDeclaration",
            std::string("<?xml version=\"1.0\" \0<L><Behaviour Name=\"UTurnTolerance\" Value=\"0.9\"/></L>", 74)},
        UnusableCase {"FiftyMegabytes", R"(<L><Behaviour Name="UTurnTolerance" Value="0.9"/></L>)", 50 * 1024 * 1024}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.what; });

// TinyXML's nesting and attribute limits end the reading as a syntax error does: the tolerance
// before the element that meets the limit counts, the behaviour after it does not. Within the
// limits both count.
class LanewardLimitTest : public LanewardFileTest, public testing::WithParamInterface<LimitCase> { };

TEST_P(LanewardLimitTest, WhatCameBeforeTheLimitCounts)
{
    // The element under test stands between two root behaviours, so the first shows what is kept
    // before the limit and the second whether reading went on.
    StartWith(R"(<L><Behaviour Name="UTurnTolerance" Value="0.9"/>)" + GetParam().element
        + R"(<Behaviour Name="DisableTrafficGroundSnapping" Value="true"/></L>)");
    // The tolerance must count on both sides of the limit; only the snapping check depends on
    // whether the case goes beyond it.
    EXPECT_EQ(Tolerance(2, MillCross), Bits(0.9f));
    EXPECT_EQ(SnappingDisabled(2), !GetParam().beyond);
    EXPECT_EQ(LanewardPatches().size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanewardLimitTest, testing::ValuesIn(LimitCases()),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.what; });

// The element of too many attributes keeps those before the limit, as any element an error
// cuts off keeps those it had: this Behaviour's Name and Value are its first two.
TEST_F(LanewardFileTest, ABehaviourOfTooManyAttributesKeepsItsFirstOnes)
{
    std::string behaviour = R"(<L><Behaviour Name="UTurnTolerance" Value="0.6")";
    // With Name and Value this makes 72 attributes. Their names all differ, so it is the number of
    // them that matters and not a repeated name.
    for (int i = 0; i < 70; ++i)
        behaviour += " a" + std::to_string(i) + "=\"\"";
    StartWith(behaviour + "/></L>");
    EXPECT_EQ(Tolerance(1), Bits(0.6f));
}

// CVE-2021-42260: a three-byte UTF-8 sequence cut off at the end of the text once made
// TinyXML loop for ever; what was read before it still counts.
TEST_F(LanewardFileTest, CutOffUtf8SequenceAtTheEndEndsTheReading)
{
    // The last byte announces a three-byte character, but the text ends with no continuation
    // bytes. It stands inside the road's name, after the complete tolerance that is checked below.
    StartWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<L><Behaviour Name=\"UTurnTolerance\" Value=\"0.45\"/>"
              "<Level Index=\"2\"><Road Name=\"\xe0");
    EXPECT_EQ(Tolerance(2), Bits(0.45f));
    EXPECT_EQ(LanewardPatches().size(), 9u);
}

} // namespace
