// zorbrun's session in the order --order gives: the scripts before message 0, after 25 or not at
// all, a message of the user's choice, keys before each frame, and the references a Lua page
// holds in its state's registry.
#include <algorithm>
#include "support/testbed_fixture.h"

namespace {

const std::string Counter = ZORB_WORLD_DIR "/../mods/counter";

struct OrderCase {
    const char* name;
    std::string arguments;
    std::string text;
};

class SessionOrder : public testing::TestWithParam<OrderCase> { };

TEST_P(SessionOrder, ShowsThePageOfThatSession)
{
    std::string out;
    std::string err;
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + Counter + " " + GetParam().arguments + " --text", &out, &err), 0)
        << err;
    // As many lines as the case gives: the built-in pages' own lines are not this test's.
    const std::string& text = GetParam().text;
    size_t end = 0;
    for (size_t lines = std::count(text.begin(), text.end(), '\n'); lines > 0 && end != std::string::npos; --lines)
        end = out.find('\n', end) + 1;
    EXPECT_EQ(out.substr(0, end), text);
    EXPECT_EQ(err, "");
}

INSTANTIATE_TEST_SUITE_P(Orders, SessionOrder,
    testing::Values(
        // The game's order: the script's page comes right after the off entry.
        OrderCase {"Default", "--keys T", "Debug mode: counter (1/23)\nDrawn 1 times\n"},
        OrderCase {
            "GivenInFull", "--order \"0 2 37 25 frames 29\" --keys T", "Debug mode: counter (1/23)\nDrawn 1 times\n"},
        // Before message 0 "AddDebugMode" adds nothing.
        OrderCase {"ScriptsBeforeMessageZero", "--order \"37 0 2 25 frames 29\" --keys T",
            "Debug mode: miscellaneous (1/22)\n"},
        // After 25 the page goes last, and every header counts it in the total.
        OrderCase {"ScriptsAfterThePageList", "--order 0,2,25,37,frames,29 --keys R",
            "Debug mode: counter (23/23)\nDrawn 1 times\n"},
        OrderCase {"ScriptsAfterThePageListTotal", "--order \"0 2 25 37 frames 29\" --keys T",
            "Debug mode: miscellaneous (1/23)\n"},
        OrderCase {"NoScripts", "--order \"0 2 25 frames 29\" --keys R", "Debug mode: memory (22/22)\n"},
        // Before the page list the script's page is the list's only entry, with no off entry in
        // front of it: T stays on it. Without scripts the list is empty and nothing is drawn.
        OrderCase {"FramesBeforeThePageList", "--order \"0 2 37 frames 25\" --keys T",
            "Debug mode: counter (1/1)\nDrawn 1 times\n"},
        OrderCase {"FramesBeforeAnyPage", "--order \"0 2 frames 25\" --keys T", ""},
        // Keys of the second and third --keys come between the frames: the counter page is drawn
        // in the first and the third frame only.
        OrderCase {"KeysBetweenFrames", "--keys T --keys T --keys R", "Debug mode: counter (1/23)\nDrawn 2 times\n"},
        OrderCase {"KeysOfOneFrame", "--keys \"T T R\" --frames 3", "Debug mode: counter (1/23)\nDrawn 3 times\n"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Message 47 of the user's choice asks the plug-ins for their pages again: Tonewright adds a
// second page, last in the list.
TEST(SessionOrderMessages, AMessageOfTheUsersChoiceReachesEveryModule)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Peerglass,Tonewright --order \"0 2 25 47 frames 29\" --keys \"R R\" --text", &out), 0);
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Debug mode: Tonewright (23/24)\n");
    ASSERT_EQ(RunZorbrun("--load Peerglass,Tonewright --order \"0 2 25 frames 1000 29\" --keys R --text", &out), 0);
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), "Debug mode: Tonewright (23/23)\n");
}

// The page's function stays referenced in the registry from AddDebugMode until 29 destroys the page.
TEST(SessionOrderReferences, ThePageHoldsItsFunctionUntilMessage29)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + Counter + " --references", &out), 0);
    const std::string of = "the Lua registry of " + Counter + " holds ";
    EXPECT_EQ(out,
        "after 37: " + of
            + "1 reference\n"
              "after 25: "
            + of
            + "1 reference\n"
              "after frames: "
            + of
            + "1 reference\n"
              "after 29: "
            + of + "0 references\n");
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + Counter + " --references --order \"37 0 2 25 29\"", &out), 0);
    EXPECT_EQ(out,
        "after 37: " + of
            + "0 references\n"
              "after 0: "
            + of
            + "0 references\n"
              "after 2: "
            + of
            + "0 references\n"
              "after 25: "
            + of
            + "0 references\n"
              "after 29: "
            + of + "0 references\n");
}

TEST(SessionOrderReferences, WithoutScriptsThereIsNoLine)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + Counter + " --references --order \"0 2 25 29\"", &out), 0);
    EXPECT_EQ(out, "");
}

TEST(SessionOrderErrors, AnOrderTheModulesCannotRunIsRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"25 0\"", "zorbrun: --order sends 25 before 0: the modules start with message 0\n"},
        {"\"2 frames 0\"", "zorbrun: --order sends frames before 0: the modules start with message 0\n"},
        {"\"2 37 25\"", "zorbrun: --order sends 25 before 0: the modules start with message 0\n"},
        {"\"2 29 0\"", "zorbrun: --order sends 29 before 0: the modules start with message 0\n"},
        {"\"2 37\"", "zorbrun: --order needs message 0: the modules start with it\n"},
        {"\"0 2 0\"", "zorbrun: --order gives 0 twice: it comes once a session\n"},
        {"\"0 37 25 37\"", "zorbrun: --order gives 37 twice: it comes once a session\n"},
        {"\"0 frames frames\"", "zorbrun: --order gives frames twice: it comes once a session\n"},
        {"\"0 4\"", "zorbrun: --order cannot send message 4: the modules read its data (keys come with --keys)\n"},
        {"\"0 46\"", "zorbrun: --order cannot send message 46: the modules read its data (keys come with --keys)\n"},
        {"\"0 -1\"", "zorbrun: --order takes message numbers and \"frames\", not \"-1\"\n"},
        {"\"0 keys\"", "zorbrun: --order takes message numbers and \"frames\", not \"keys\"\n"},
    };
    for (const auto& [order, message] : cases) {
        std::string out;
        std::string err;
        EXPECT_EQ(RunZorbrun(std::string("--load Peerglass --order ") + order, &out, &err), 2) << order;
        EXPECT_EQ(err, message) << order;
        EXPECT_EQ(out, "") << order;
    }
}

} // namespace
