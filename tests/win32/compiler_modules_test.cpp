// Modules built by the game's compiler (clang in the Microsoft ABI, cmake/MsAbi.cmake) meet
// ours as the game's own plug-ins do: the example page plug-in PlayerMarker, the same page
// built against a header one slot off, and actions with that compiler's type information.
#include <regex>
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

const char* const MarkerFile = "PlayerMarker.zorb";
// The player of this world stands at 1.5, -2.25, 3.
const char* const PlayerWorld = "position_null_volume.json";

class CompilerPageTest : public TestbedTest {
protected:
    // Peerglass with the page plug-in, the page list built; the page is the last entry.
    void StartOnThePage()
    {
        Load({"Peerglass", "PlayerMarker"});
        StartAndBuild();
        Press("R");
    }
};

const wchar_t* const MarkerText
    = L"Debug mode: player marker (23/23)\nPlayer character: yes\nPosition: 1.500000, -2.250000, 3.000000\n"
      L"Marker height: 2.5";

// Its own lines go through Peerglass's page-text writers; WriteYesNo and the header line through
// the ordinals.
TEST_F(CompilerPageTest, ItsTextIsTheHeaderThenItsOwnLinesOfThePlayer)
{
    LoadWorld(PlayerWorld);
    StartOnThePage();
    EXPECT_EQ(FrameText(), MarkerText);
    fk::LoadWorldText("{}", "no player");
    EXPECT_EQ(FrameText(), L"Debug mode: player marker (23/23)\nPlayer character: no\nMarker height: 2.5");
}

TEST_F(CompilerPageTest, ItsTextIsDrawnInTheOverlayFont)
{
    LoadWorld(PlayerWorld);
    StartOnThePage();
    std::vector<std::wstring> drawn;
    for (const fk::DrawCall& call : FrameCalls())
        if (call.op == "DrawText")
            drawn.push_back(call.text);
    EXPECT_EQ(drawn, std::vector<std::wstring> {MarkerText});
}

// Its DrawWorldB reads the marker's height and colour from the page itself: only a call with
// the page in ECX draws this line.
TEST_F(CompilerPageTest, DrawWorldBDrawsTheMarkerOnMessage33)
{
    LoadWorld(PlayerWorld);
    StartOnThePage();
    fk::ClearDrawCalls();
    launcher().SendTo("Peerglass", 33, nullptr);
    std::vector<std::pair<std::string, std::vector<double>>> calls;
    for (const fk::DrawCall& call : fk::DrawCalls())
        calls.emplace_back(call.op, call.args);
    const std::vector<std::pair<std::string, std::vector<double>>> marker {
        {"BeginPrimitives", {0, 2, 0x2020, 2, 0}},
        {"SetVertexColour", {0xFFFFC000, 0}},
        {"AddPosition", {1.5, -2.25, 3.0}},
        {"AddPosition", {1.5, 0.25, 3.0}},
        {"EndPrimitives", {}},
    };
    EXPECT_EQ(calls, marker);

    fk::ClearDrawCalls();
    launcher().SendTo("Peerglass", 32, nullptr);
    EXPECT_TRUE(fk::DrawCalls().empty()) << "the base DrawWorldA draws nothing";
}

// The page is allocated through SupportNew by the plug-in's operator new; message 29 calls its
// scalar deleting destructor with the flag to free, whose operator delete is SupportDelete.
TEST_F(CompilerPageTest, Message29DestroysItThroughItsDeletingDestructorAndForgekitFreesIt)
{
    Load({"Peerglass", "PlayerMarker"});
    const size_t before = fk::LiveBlocksOf(MarkerFile);
    const size_t mismatched = fk::MismatchedFrees();
    StartAndBuild();
    EXPECT_EQ(fk::LiveBlocksOf(MarkerFile), before + 1);
    launcher().Stop();
    EXPECT_EQ(fk::LiveBlocksOf(MarkerFile), before);
    EXPECT_EQ(fk::MismatchedFrees(), mismatched);
}

// The session as zorbrun runs it, in a process of its own: the page built against a header
// with one more virtual function before the destructor has every operation one slot later
// than Peerglass calls them, and does not show as the example's page.
struct BuildCase {
    const char* module;
    bool showsThePage;
};

class CompilerPageBuild : public ::testing::TestWithParam<BuildCase> { };

TEST_P(CompilerPageBuild, ShowsThePageOnlyWhenItsTableHasPeerglassSlotOrder)
{
    std::string out;
    const int status = RunZorbrun(std::string("--load Peerglass,") + GetParam().module + " --world " ZORB_WORLD_DIR "/"
            + PlayerWorld + " --keys R --text",
        &out);
    const bool shown = status == 0
        && out
            == "Debug mode: player marker (23/23)\nPlayer character: yes\nPosition: "
               "1.500000, -2.250000, 3.000000\nMarker height: 2.5";
    EXPECT_EQ(shown, GetParam().showsThePage) << "status " << status << ", output:\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Builds, CompilerPageBuild,
    ::testing::Values(BuildCase {"PlayerMarker", true}, BuildCase {"PlayerMarkerOneSlotOff", false}),
    [](const auto& info) { return std::string(info.param.module); });

// One line of each value form (tests/modules/value_form_lines.h), written by a page of our
// compiler on Peerglass's stream and by a page of the game's compiler through the stream
// operators of sdk/peerglass_page.h: the same characters, below the header line.
class CompilerPageText : public TestbedTest { };

TEST_F(CompilerPageText, EachValueFormGivesTheCharactersOfAPageOfOurCompiler)
{
    const std::wstring lines = L"Wide: speed !\n"
                               L"Narrow: Harbour Nights !\n"
                               L"Signed: 0 -1 -2147483648 2147483647 -32768 1\n"
                               L"Unsigned: 0 1 4294967295\n"
                               L"Float: 0 -0 -1.5 0.1 1.23457e+08 3.40282e+38 1e-07 nan inf -inf\n"
                               L"Double: 0 -2.25 0.333333 1e+300 4.94066e-324 nan inf -inf\n"
                               L"Fixed: 0.000000 -0.500000 2.500000 -1234567.250000 100000000000000000000.000000 "
                               L"nan inf -inf\n"
                               L"Line break:\nend";
    Load({"Peerglass", "ValueFormsProbe", "CompilerValueFormsProbe"});
    StartAndBuild();
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: value forms (24/24)\n" + lines) << "the game's compiler's page";
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: value forms (23/24)\n" + lines) << "our compiler's page";
}

// A manifest in another language than the launcher's 3081 is no manifest; the message names the
// module, the resource looked for and the language the manifest is in.
TEST(CompilerPageManifest, AManifestInAnotherLanguageIsRefusedNamingBothLanguages)
{
    std::string out, err;
    EXPECT_EQ(RunZorbrun("--load Peerglass,ManifestInOtherLanguage --text", &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
        "zorbrun: module ManifestInOtherLanguage has no manifest: no resource type DATA, name META.INI, "
        "language 3081 (English, Australia); it has one in language 1033\n");
}

// State and Actions is the fifth entry after the off entry.
constexpr const char* kStateAndActions = "TTTTT";

class CompilerActionTest : public TestbedTest {
protected:
    std::wstring ActionLines()
    {
        LoadWorld("state_and_actions.json");
        Load({"Peerglass", "CompilerActionProbe"});
        StartAndBuild();
        ProbeCompilerActionCall calls[] = {
            {1, 0, 4, CompilerActionDebug, 1},
            {1, 1, 0, CompilerActionVirtualDebug, 0},
            {0, 0, 1, CompilerActionPlain, 1},
        };
        for (ProbeCompilerActionCall& call : calls)
            EXPECT_EQ(launcher().SendTo("CompilerActionProbe", ProbeCompilerActionMessage, &call), 1);
        Press(kStateAndActions);
        return std::regex_replace(FrameText(), std::wregex(L"0x[0-9A-F]{8}"), L"0x########");
    }
};

// Row 10 finds the CActionDebug part through the compiler's own complete-object locator and
// class hierarchy, a virtual base included, and calls its WriteActionText, whose yes or no is
// the action's own flag; an action without CActionDebug gets its class name only.
TEST_F(CompilerActionTest, Row10CallsTheActionsOwnTextAndFindsNothingWithoutCActionDebug)
{
    const std::wstring text = ActionLines();
    EXPECT_NE(text.find(L"Sequencer action set 0 action 1: 0x######## (.?AVCPlainAction@@)\n"), std::wstring::npos)
        << text;
    const size_t at = text.find(L"Next sequencer action set 0 action 4: ");
    ASSERT_NE(at, std::wstring::npos) << text;
    EXPECT_EQ(text.substr(at),
        L"Next sequencer action set 0 action 4: 0x######## (.?AVCFlagAction@@)yes\n"
        L"Next sequencer action set 1 action 0: 0x######## (.?AVCVirtualFlagAction@@)no\n");
}

} // namespace
