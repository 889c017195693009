// Laneward through zorbrun: --traffic with the sample world and mod, and its usage errors.
#include "support/testbed_fixture.h"

namespace {

// Runs zorbrun with a command line and compares its exit status and complete output with fixed
// text. The sessions that succeed must exit with 0 and print one line for each --traffic argument,
// in the order given. The refused ones must exit with 2 and write to the error output alone. A
// change to the wording of a printed line or message therefore has to be made here too.
const std::string Examples = std::string(ZORB_EXAMPLES_DIR);
// Built from Examples during static initialisation, so it has to stay below it in the same file.
const std::string SampleSession
    = "--load Laneward --world " + Examples + "/world.json --mods " + Examples + "/mods/quiet-lanes";

TEST(LanewardZorbrun, TrafficPrintsWhatTheSampleModResolvesTo)
{
    std::string out;
    // The last three arguments test how the parts are read: road and intersection may be empty, "
    // +2abc" counts as 2, and 99999999999 is held at 2147483647. The quotes keep the leading blank
    // inside the argument.
    ASSERT_EQ(RunZorbrun(SampleSession
                      + " --traffic 0,quay_street,harbour_cross --traffic 0,mill_lane,mill_square"
                        " --traffic 1,quay_street,harbour_cross --traffic 7,quay_street,harbour_cross"
                        " --traffic -1,, --traffic \" +2abc,quay_street,harbour_cross\""
                        " --traffic 99999999999,,",
                  &out),
        0);
    // The argument is a zero-based index and the level printed beside it is one higher, so 0
    // prints as level 1; 7 and -1 have no story level. Only index 0 shows values of its own here;
    // the others all print snapping off and 0.1.
    EXPECT_EQ(out,
        "Index 0 (level 1), road \"quay_street\", intersection \"harbour_cross\": ground snapping on, U-turn tolerance "
        "0.3\n"
        "Index 0 (level 1), road \"mill_lane\", intersection \"mill_square\": ground snapping off, U-turn tolerance "
        "0.2\n"
        "Index 1 (level 2), road \"quay_street\", intersection \"harbour_cross\": ground snapping off, U-turn "
        "tolerance 0.1\n"
        "Index 7 (no story level), road \"quay_street\", intersection \"harbour_cross\": ground snapping off, U-turn "
        "tolerance 0.1\n"
        "Index -1 (no story level), road \"\", intersection \"\": ground snapping off, U-turn tolerance 0.1\n"
        "Index 2 (level 3), road \"quay_street\", intersection \"harbour_cross\": ground snapping off, U-turn "
        "tolerance 0.1\n"
        "Index 2147483647 (no story level), road \"\", intersection \"\": ground snapping off, U-turn tolerance 0.1\n");
}

TEST(LanewardZorbrun, WithoutModsEveryCarSnapsAndTheToleranceIsTheDefault)
{
    std::string out;
    ASSERT_EQ(
        RunZorbrun("--load Laneward --world " + Examples + "/world.json --traffic 3,quay_street,harbour_cross", &out),
        0);
    EXPECT_EQ(out,
        "Index 3 (level 4), road \"quay_street\", intersection \"harbour_cross\": ground snapping on, U-turn tolerance "
        "0.05\n");
}

struct UsageCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // characters googletest accepts there.
    const char* name;
    std::string arguments;
    std::string error;
};

// googletest finds this through the argument's namespace; without it a failure would show the
// struct as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* out)
{
    *out << c.name;
}

class LanewardZorbrunUsage : public testing::TestWithParam<UsageCase> { };

TEST_P(LanewardZorbrunUsage, IsRefusedWithStatusTwo)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun(GetParam().arguments, &out, &err), 2);
    EXPECT_EQ(err, GetParam().error);
    EXPECT_EQ(out, "");
}

// The first three cases fail on the form of the argument itself. The last two are well formed and
// fail on the session: one loads no Laneward, the other gives no world.
INSTANTIATE_TEST_SUITE_P(Cases, LanewardZorbrunUsage,
    testing::Values(UsageCase {"TwoParts", "--load Laneward --traffic 2,road",
                        "zorbrun: --traffic takes LEVEL,ROAD,INTERSECTION, not \"2,road\"\n"},
        UsageCase {"FourParts", "--load Laneward --traffic 2,a,b,c",
            "zorbrun: --traffic takes LEVEL,ROAD,INTERSECTION, not \"2,a,b,c\"\n"},
        UsageCase {"LevelNotANumber", "--load Laneward --traffic two,a,b",
            "zorbrun: --traffic takes LEVEL,ROAD,INTERSECTION, not \"two,a,b\"\n"},
        UsageCase {"WithoutLaneward", "--load Briskgate --traffic 2,a,b",
            "zorbrun: --traffic needs Laneward among the loaded modules\n"},
        UsageCase {"WithoutGameplayManager", "--load Laneward --traffic 2,a,b",
            "zorbrun: --traffic: the world has no gameplay manager\n"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

} // namespace
