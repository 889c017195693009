// zorbrun's arguments written as a POSIX shell writes them reach it the same on both targets.
#include "support/testbed_fixture.h"

namespace {

TEST(ZorbrunCommandLine, QuotedWordsArriveWhole)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --keys 'T T' --text", &out), 0);
    EXPECT_EQ(out, "Debug mode: position (2/22)\n");
    EXPECT_EQ(RunZorbrun("--load \"Peerglass\" --keys \"T T T\" --text", &out), 0);
    EXPECT_EQ(out, "Debug mode: tree (3/22)\n");
    EXPECT_EQ(RunZorbrun("--edition '' --text", &out, &err), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "zorbrun: unknown edition \"\" (english, demo, international or bestseller)\n");
}

} // namespace
