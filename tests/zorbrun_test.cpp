// zorbrun's command line: what it prints and how it refuses bad input.
#include "testbed_fixture.h"

namespace {

// Keeps the newline, so an expected value also proves that the line was ended. Text without a
// newline comes back whole, and empty output stays empty.
std::string FirstLine(const std::string& text)
{
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

TEST(Zorbrun, PrintsTheCurrentPageAfterTheKeys)
{
    // The inner quotes pass two keys as one argument. T shows page 1 and a second T moves on to
    // page 2; R after T leaves nothing to print, though the status is still 0.
    const std::pair<const char*, const char*> cases[] = {
        {"T", "Debug mode: miscellaneous (1/22)\n"},
        {"R", "Debug mode: memory (22/22)\n"},
        {"\"T R\"", ""},
        {"\"T T\"", "Debug mode: position (2/22)\n"},
    };
    for (const auto& [keys, expected] : cases) {
        std::string out;
        EXPECT_EQ(RunZorbrun(std::string("--load Peerglass --keys ") + keys + " --text", &out), 0) << keys;
        EXPECT_EQ(FirstLine(out), expected) << keys;
    }
}

TEST(Zorbrun, SettingsChangeWhatTheModulesSee)
{
    std::string out;
    // Turning the first page off drops the total from 22 to 21 and makes position the page that T
    // shows first.
    EXPECT_EQ(RunZorbrun("--load Peerglass --set Peerglass.IncludeModeMiscellaneous=0 --keys T --text", &out), 0);
    EXPECT_EQ(FirstLine(out), "Debug mode: position (1/21)\n");
}

TEST(Zorbrun, BadInputIsRefusedWithStatusTwo)
{
    const char* const cases[] = {
        "--bogus",
        "--load Nowhere",
        "--load Peerglass --set Nobody.Level=1",
        "--load Peerglass --set Peerglass.NoSuch=1",
        "--load Peerglass --set Peerglass.IncludeBuiltIn=maybe",
        "--load Peerglass --set Peerglass.BackgroundColour=0xFFF",
        "--load Peerglass --set Peerglass",
        "--edition japanese",
        "--keys X",
        "--load",
    };
    for (const char* arguments : cases) {
        std::string out, err;
        // A refusal leaves standard output empty and writes a single line to the error stream.
        EXPECT_EQ(RunZorbrun(arguments, &out, &err), 2) << arguments;
        EXPECT_TRUE(out.empty()) << arguments;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(err.rfind("zorbrun: ", 0), 0u) << arguments << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << arguments << ": " << err;
    }
}

TEST(Zorbrun, OutOfBoundsNumbersArePassedOnWithAWarning)
{
    std::string out, err;
    // Unlike the malformed values above, this one still exits with 0 and shows the page; the
    // warning is the sole difference tested.
    EXPECT_EQ(RunZorbrun("--load Peerglass --set Peerglass.BackgroundAlpha=3 --keys T --text", &out, &err), 0);
    EXPECT_EQ(FirstLine(out), "Debug mode: miscellaneous (1/22)\n");
    EXPECT_NE(err.find("warning"), std::string::npos);
}

} // namespace
