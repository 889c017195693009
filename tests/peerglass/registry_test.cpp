// Peerglass's page registry and message dispatch, driven as the launcher drives it.
#include <string>
#include "frame/platform.h"
#include "peerglass/exports.h"
#include "peerglass/export_ordinals.h"
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

// The tests load the plug-in, start it, have the page list built, and then step through the list
// with T (forward) and R (backward). The list is a ring that includes an off entry, which draws no
// text. The header line of the drawn frame tells which entry is current. Settings and probe
// messages have to be sent before the build, because the build decides which pages exist. The
// later tests fetch exports by ordinal and call them directly on streams and on raw memory laid
// out like the objects.
constexpr uint32_t AltHeld = 1u << 29;
// Bits 29 and 30 of a Windows key message's lParam: the first is set while Alt is down, the second
// when the key was already down, as in auto-repeat.
constexpr uint32_t AlreadyDown = 1u << 30;

// The order matters: entry i is expected under the number i + 1, so "memory", at index 21, is page
// 22.
const wchar_t* const BuiltInNames[] = {
    L"miscellaneous",
    L"position",
    L"tree",
    L"regions",
    L"state and actions",
    L"cars",
    L"character joints",
    L"car joints",
    L"cams",
    L"cam target",
    L"missions",
    L"mission",
    L"traffic",
    L"intersect",
    L"dyna phys",
    L"static phys",
    L"root tree node and animated icons",
    L"triggers",
    L"road segments",
    L"music",
    L"car matrix",
    L"memory",
};

// FrameProbe is loaded beside Peerglass in these tests, but its pages join the list only after a
// test has sent it one of the probe messages.
class RegistryTest : public TestbedTest {
protected:
    // The page's header line: the registry decides it; the page's own lines follow it.
    std::wstring Header()
    {
        const std::wstring text = FrameText();
        // The line break stays in the result, so a header cut off before its end does not compare
        // equal. Text without a break is returned whole, which makes the off entry an empty
        // string.
        return text.substr(0, text.find(L'\n') == std::wstring::npos ? text.size() : text.find(L'\n') + 1);
    }

    void SetUp() override
    {
        TestbedTest::SetUp();
        Load({"Peerglass", "FrameProbe"});
    }

    // Tells the probe how many pages to register when Peerglass asks for them. The tests send it
    // before the build, since that is when the asking happens.
    void ProbePagesOnBroadcast(int count) { launcher().SendTo("FrameProbe", ProbeRegisterMessage, &count); }
};

TEST_F(RegistryTest, DefaultListIsTheOffEntryThenTheBuiltInPagesInTableOrder)
{
    StartAndBuild();
    EXPECT_EQ(Header(), L"");
    // Each press moves one entry, so after press i + 1 page i is current.
    for (int i = 0; i < 22; ++i) {
        Press("T");
        EXPECT_EQ(
            Header(), L"Debug mode: " + std::wstring(BuiltInNames[i]) + L" (" + std::to_wstring(i + 1) + L"/22)\n");
    }
    // The 23rd press goes past the last page and lands on the off entry again.
    Press("T");
    EXPECT_EQ(Header(), L"");
}

// Going back from the off entry leads to the last page. The two T presses at the end go from 21 to
// 22 and then to off.
TEST_F(RegistryTest, KeysWrapBothWays)
{
    StartAndBuild();
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: memory (22/22)\n");
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: car matrix (21/22)\n");
    Press("TT");
    EXPECT_EQ(Header(), L"");
}

TEST_F(RegistryTest, OnlyKeyDownsWithoutAltOrRepeatMoveThePage)
{
    StartAndBuild();
    // 84 is the key code of T, so the first three calls differ from a valid press only in the flag
    // or the message.
    launcher().Key(84, AltHeld);
    launcher().Key(84, AlreadyDown);
    launcher().Key(84, 0, 257); // key up
    launcher().Key(70);         // not T or R
    EXPECT_EQ(Header(), L"");
    // A system key down without the Alt bit does count: the bit decides, not the kind of message.
    launcher().Key(84, 0, testbed::SystemKeyDownMessage);
    EXPECT_EQ(Header(), L"Debug mode: miscellaneous (1/22)\n");
}

TEST_F(RegistryTest, WithNothingIncludedOnlyTheOffEntryIsLeft)
{
    launcher().Set("Peerglass", "IncludeBuiltIn", "0");
    launcher().Set("Peerglass", "IncludeHacks", "0");
    ProbePagesOnBroadcast(1);
    StartAndBuild();
    // With a single entry both directions wrap onto it, so the text stays empty whatever is
    // pressed.
    for (const char* keys : {"T", "R", "R"}) {
        Press(keys);
        fk::ClearDrawCalls();
        launcher().Frame();
        EXPECT_EQ(Header(), L"");
    }
    // The probe was told to offer a page, but with IncludeHacks at 0 it is not asked and so
    // allocates none.
    EXPECT_EQ(fk::LiveBlocksOf("FrameProbe.zorb"), 0u);
}

TEST_F(RegistryTest, BuiltInGateAndRowSettingsChooseThePages)
{
    launcher().Set("Peerglass", "IncludeModeMiscellaneous", "0");
    launcher().Set("Peerglass", "IncludeMemory", "0");
    StartAndBuild();
    // Two rows are left out, so 20 pages remain and the numbers close up: "position" becomes 1.
    // From there RR goes through the off entry to page 20, which is "car matrix" because "memory"
    // is gone.
    Press("T");
    EXPECT_EQ(Header(), L"Debug mode: position (1/20)\n");
    Press("RR");
    EXPECT_EQ(Header(), L"Debug mode: car matrix (20/20)\n");
}

TEST_F(RegistryTest, OtherPluginsPagesFollowTheBuiltInOnesAndAreDestroyedByPeerglass)
{
    ProbePagesOnBroadcast(2);
    // Compared against a starting count, so that blocks the probe may hold for itself do not
    // disturb the check.
    const size_t before = fk::LiveBlocksOf("FrameProbe.zorb");
    StartAndBuild();
    // One block for each of the two pages; they take the numbers 23 and 24, after the 22 built-in
    // ones.
    EXPECT_EQ(fk::LiveBlocksOf("FrameProbe.zorb"), before + 2);
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: probe (24/24)\n");
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: probe (23/24)\n");
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: memory (22/24)\n");
    // Stopping has to free the pages although another module allocated them.
    launcher().Stop();
    EXPECT_EQ(fk::LiveBlocksOf("FrameProbe.zorb"), before);
}

TEST_F(RegistryTest, HacksAreAskedOnlyWhenIncluded)
{
    launcher().Set("Peerglass", "IncludeHacks", "0");
    ProbePagesOnBroadcast(1);
    StartAndBuild();
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: memory (22/22)\n");
}

TEST_F(RegistryTest, HacksAreAskedEvenWithoutBuiltInPages)
{
    launcher().Set("Peerglass", "IncludeBuiltIn", "0");
    ProbePagesOnBroadcast(1);
    StartAndBuild();
    Press("T");
    EXPECT_EQ(Header(), L"Debug mode: probe (1/1)\n");
}

// The page is registered between the start and the build, so it takes number 1 and moves the
// built-in pages to 2 through 23.
TEST_F(RegistryTest, PageRegisteredBeforeTheListIsBuiltSitsBeforeTheBuiltInPages)
{
    launcher().Start();
    launcher().SendTo("FrameProbe", ProbeRegisterNowMessage, nullptr);
    launcher().BuildPages();
    Press("T");
    EXPECT_EQ(Header(), L"Debug mode: probe (1/23)\n");
    Press("T");
    EXPECT_EQ(Header(), L"Debug mode: miscellaneous (2/23)\n");
}

TEST_F(RegistryTest, IdsKeepCountingAcrossDestroyAndRebuildAndTheRebuiltListStartsOff)
{
    StartAndBuild();
    Press("R");
    launcher().Stop();
    EXPECT_EQ(Header(), L"");
    launcher().BuildPages();
    EXPECT_EQ(Header(), L"");
    Press("T");
    // The first build used the ids 1 to 22, so the rebuilt pages get 23 to 44. The second number
    // in the header follows the highest id and not the number of pages: it reads 44 with 22 pages
    // in the list.
    EXPECT_EQ(Header(), L"Debug mode: miscellaneous (23/44)\n");
    Press("R");
    Press("R");
    EXPECT_EQ(Header(), L"Debug mode: memory (44/44)\n");
}

TEST_F(RegistryTest, BeforeTheFirstBuildAndAfterDestroyKeysAndHooksDoNothing)
{
    launcher().Start();
    Press("TR");
    EXPECT_EQ(Header(), L"");
    launcher().BuildPages();
    Press("T");
    launcher().Stop();
    Press("T");
    EXPECT_EQ(Header(), L"");
    // A frame drawn without a list must still leave as many matrix pops as pushes.
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

TEST_F(RegistryTest, StyleIsReadOnStartInItsOrderAndPagesOnEveryBuild)
{
    // Keeps the order of the queries but drops those of other modules, since FrameProbe is loaded
    // too.
    auto peerglassQueries = [this] {
        std::vector<std::wstring> settings;
        for (const auto& [module, setting] : launcher().SettingQueries())
            if (module == L"Peerglass")
                settings.push_back(setting);
        return settings;
    };
    launcher().Start();
    // Taken before the build, so these nine can only come from loading and starting.
    const std::vector<std::wstring> settings = peerglassQueries();
    EXPECT_EQ(settings,
        (std::vector<std::wstring> {L"BackgroundStyle", L"WorldBackgroundStyle", L"JointsBackgroundStyle",
            L"BackgroundColour", L"ForegroundColour", L"BackgroundAlpha", L"AxisSize", L"JointAxisSize",
            L"UseLegacyNames"}));
    launcher().BuildPages();
    const std::vector<std::wstring> queries = peerglassQueries();
    // Nine style settings, the built-in gate, 22 page rows and the hacks gate make 33. The rows
    // therefore lie at 10 to 31 and the hacks gate at 32. The assertion stops the test before an
    // index could run past the end.
    ASSERT_EQ(queries.size(), 9u + 1 + 22 + 1);
    EXPECT_EQ(queries[9], L"IncludeBuiltIn");
    EXPECT_EQ(queries[10], L"IncludeModeMiscellaneous");
    EXPECT_EQ(queries[31], L"IncludeMemory");
    EXPECT_EQ(queries[32], L"IncludeHacks");
}

// Every setting Peerglass reads, withheld by the launcher, counts as its manifest default.
TEST_F(RegistryTest, SettingsTheLauncherDoesNotGiveAreTheirDefaults)
{
    launcher().Start();
    launcher().BuildPages();
    // A first session collects the names of the settings. They are copied here, before the
    // shutdown, and withheld from the second session before it starts.
    std::vector<std::pair<std::wstring, std::wstring>> read = launcher().SettingQueries();
    launcher().Shutdown();
    Load({"Peerglass"});
    for (const auto& [module, setting] : read)
        launcher().Withhold(module, setting);
    StartAndBuild();
    Press("T");
    const auto& calls = FrameCalls();
    std::vector<std::wstring> texts;
    uint32_t shaders = 0;
    for (const fk::DrawCall& call : calls) {
        if (call.op == "DrawText")
            texts.push_back(call.text);
        shaders += call.op == "BeginTempShader";
    }
    ASSERT_EQ(texts.size(), 1u); // Rectangle, the default style: one text over one rectangle
    EXPECT_EQ(texts[0].substr(0, texts[0].find(L'\n') + 1), L"Debug mode: miscellaneous (1/22)\n");
    EXPECT_EQ(shaders, 1u);
}

// A font entry of the store that leads to no object is passed over for the next name.
TEST_F(RegistryTest, AFontEntryWithoutAnObjectIsNoFont)
{
    fk::StoreEntryWithoutObject("Peerglass");
    StartAndBuild();
    Press("T");
    // The header is still drawn, so the search went on past the empty entry.
    EXPECT_EQ(Header(), L"Debug mode: miscellaneous (1/22)\n");
}

TEST_F(RegistryTest, MessageResults)
{
    EXPECT_EQ(launcher().Start()[0], 1);
    int pointer = 0;
    void* data[1] = {&pointer};
    EXPECT_EQ(launcher().SendTo("Peerglass", 2, data), 1);
    for (int message : {25, 22, 32, 33, 29})
        EXPECT_EQ(launcher().SendTo("Peerglass", message, nullptr), 1) << message;
    // 1 means that the message was handled, 0 that Peerglass does not know it.
    for (int message : {3, 46, 47, 100})
        EXPECT_EQ(launcher().SendTo("Peerglass", message, nullptr), 0) << message;
    EXPECT_STREQ(fk::FindReporter("Peerglass.zorb")->object->DisplayName, "Peerglass");
}

TEST_F(RegistryTest, WithoutAnyOverlayFontNothingIsDrawn)
{
    StartAndBuild();
    // Emptied after the build, so a page can be selected while no font is to be found.
    fk::ClearStore();
    Press("T");
    fk::ClearDrawCalls();
    launcher().Frame();
    for (const fk::DrawCall& call : fk::DrawCalls())
        EXPECT_NE(call.op, "DrawText");
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

// The text of the page drawn in one frame.
std::wstring DrawnText(testbed::Launcher& launcher)
{
    // Earlier calls are cleared first, so the text belongs to this frame alone. A frame without
    // any text gives an empty string.
    fk::ClearDrawCalls();
    launcher.Frame();
    for (const fk::DrawCall& call : fk::DrawCalls())
        if (call.op == "DrawText")
            return call.text;
    return L"";
}

// Fails the n-th allocation of message 25 in a fresh session, for every n until a build needs
// fewer: the pages that could be kept are shown, the session goes on, and no block is left.
TEST(RegistryAllocationFailure, ABuildThatRunsOutOfMemoryKeepsWhatItCanAndLeavesNoBlock)
{
    for (int failing = 1;; ++failing) {
        // Declared outside the inner block because it is read after the launcher is gone. The
        // block ends the launcher's life before the leak checks below.
        int allocations = 0;
        {
            // No fixture runs here, so each round clears the shared world and store itself.
            fk::ClearWorld();
            fk::ClearStore();
            testbed::Launcher launcher(ZORB_PLUGIN_DIR);
            launcher.Load({"Peerglass", "FrameProbe"});
            int pages = 2;
            launcher.SendTo("FrameProbe", ProbeRegisterMessage, &pages);
            launcher.Start();
            // The counter goes on after the failure, so exactly one allocation fails. The filter
            // is removed right after the build and touches nothing else.
            fk::SetAllocationFilter([&](uint32_t) { return ++allocations == failing; });
            launcher.BuildPages();
            fk::SetAllocationFilter(nullptr);
            EXPECT_EQ(DrawnText(launcher), L"") << failing; // the overlay starts on the off entry
            launcher.Key(82);
            DrawnText(launcher);
            launcher.Stop();
            launcher.BuildPages();
            launcher.Key(82);
            // The second build has all its memory, so one R (key 82) from the off entry must reach
            // the last page, a probe page.
            EXPECT_EQ(DrawnText(launcher).rfind(L"Debug mode: probe (", 0), 0u) << failing;
        }
        EXPECT_EQ(fk::LiveBlocksOf("Peerglass.zorb"), 0u) << failing;
        EXPECT_EQ(fk::LiveBlocksOf("FrameProbe.zorb"), 0u) << failing;
        // The failure was never reached, so every allocation has had its turn. A build with three
        // allocations ends the loop in round 4, where 3 < 4.
        if (allocations < failing)
            break;
    }
}

class PeerglassExportsTest : public RegistryTest {
protected:
    // The caller names the function type and nothing checks it: a type that does not fit the
    // ordinal compiles all the same.
    template <typename Fn>
    Fn Export(unsigned ordinal)
    {
        platform::Module peerglass = platform::Loaded(L"Peerglass.zorb");
        return reinterpret_cast<Fn>(platform::Ordinal(peerglass, ordinal));
    }
};

TEST_F(PeerglassExportsTest, EveryOrdinalIsReachableAndDistinct)
{
    std::vector<void*> seen;
    // 1 to 19, then the page-text writers, 20 to 27.
    for (unsigned ordinal = 1; ordinal <= 27; ++ordinal) {
        void* found = Export<void*>(ordinal);
        ASSERT_NE(found, nullptr) << ordinal;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), found), 0) << ordinal;
        seen.push_back(found);
    }
    // The ordinals end at 27; a new export has to move both this limit and the loop's.
    EXPECT_EQ(Export<void*>(28), nullptr);
}

// The page-text writers by ordinal on a page's stream: a null text writes "null" where the
// stream would break, a null stream is left alone, and the narrow text is the game's, widened
// byte by byte.
TEST_F(PeerglassExportsTest, PageTextWritersWriteNullTextsAsNullAndIgnoreANullStream)
{
    PageText text;
    Export<decltype(&PageTextWriteWide)>(PageTextWriteWideOrdinal)(&text, nullptr);
    Export<decltype(&PageTextWriteLineBreak)>(PageTextWriteLineBreakOrdinal)(&text);
    Export<decltype(&PageTextWriteNarrow)>(PageTextWriteNarrowOrdinal)(&text, nullptr);
    Export<decltype(&PageTextWriteNarrow)>(PageTextWriteNarrowOrdinal)(&text, " caf\xE9");
    for (unsigned ordinal : {PageTextWriteSignedOrdinal, PageTextWriteUnsignedOrdinal})
        Export<void (*)(PageText*, int32_t)>(ordinal)(nullptr, 5);
    Export<decltype(&PageTextWriteFixed)>(PageTextWriteFixedOrdinal)(nullptr, 1.0);
    EXPECT_TRUE(text.good());
    EXPECT_EQ(text.str(), L"null\nnull caf\u00E9");
}

// Each number writer in its own form (the win32 tests compare every edge value with a page of
// ours, tests/win32/compiler_modules_test.cpp).
TEST_F(PeerglassExportsTest, PageTextNumberWritersWriteTheirForms)
{
    PageText text;
    const auto space = [&] { Export<decltype(&PageTextWriteWide)>(PageTextWriteWideOrdinal)(&text, L" "); };
    Export<decltype(&PageTextWriteSigned)>(PageTextWriteSignedOrdinal)(&text, INT32_MIN);
    space();
    Export<decltype(&PageTextWriteUnsigned)>(PageTextWriteUnsignedOrdinal)(&text, UINT32_MAX);
    space();
    Export<decltype(&PageTextWriteFloat)>(PageTextWriteFloatOrdinal)(&text, 0.1f);
    space();
    Export<decltype(&PageTextWriteDouble)>(PageTextWriteDoubleOrdinal)(&text, 1.0 / 3.0);
    space();
    Export<decltype(&PageTextWriteFixed)>(PageTextWriteFixedOrdinal)(&text, 2.5);
    // The plain forms keep six significant digits (0.1, 0.333333), while the fixed form writes six
    // decimals, giving 2.500000 for 2.5.
    EXPECT_EQ(text.str(), L"-2147483648 4294967295 0.1 0.333333 2.500000");
}

TEST_F(PeerglassExportsTest, ConstructorsAndAssignmentsWorkOnRawMemory)
{
    void* const* table = static_cast<void* const*>(Export<void*>(12));
    // Stands in for a CDebugMode: the table pointer first, then the id. The preset ids show which
    // calls write that field.
    struct Raw {
        void* const* table;
        uint32_t id;
    } a {nullptr, 77}, b {nullptr, 5};
    Export<decltype(&DebugModeDefaultConstruct)>(6)(reinterpret_cast<CDebugMode*>(&a));
    EXPECT_EQ(a.table, table);
    EXPECT_EQ(a.id, 77u); // the default constructor leaves the id alone
    Export<decltype(&DebugModeCopyConstruct)>(5)(reinterpret_cast<CDebugMode*>(&b), reinterpret_cast<CDebugMode*>(&a));
    EXPECT_EQ(b.table, table);
    EXPECT_EQ(b.id, 77u);
    b.id = 9;
    Export<decltype(&DebugModeCopyAssign)>(10)(reinterpret_cast<CDebugMode*>(&a), reinterpret_cast<CDebugMode*>(&b));
    EXPECT_EQ(a.id, 9u);
    // Cleared first, so that the destructor's own write of the table can be seen.
    a.table = nullptr;
    Export<decltype(&DebugModeDestruct)>(7)(reinterpret_cast<CDebugMode*>(&a));
    EXPECT_EQ(a.table, table);

    void* const* actionTable = static_cast<void* const*>(Export<void*>(11));
    void* const* action = nullptr;
    Export<decltype(&ActionDebugDefaultConstruct)>(4)(reinterpret_cast<CActionDebug*>(&action));
    EXPECT_EQ(action, actionTable);
}

// CActionDebug's constructors (2 move, 3 copy) give the object CActionDebug's table; its
// assignments (8 move, 9 copy) leave the table alone and answer the object.
TEST_F(PeerglassExportsTest, ActionDebugConstructorsSetTheTableAndAssignmentsLeaveIt)
{
    void* const* actionTable = static_cast<void* const*>(Export<void*>(11));
    void* const* other = actionTable;
    for (unsigned ordinal : {2u, 3u}) {
        void* const* made = nullptr;
        auto construct = Export<decltype(&ActionDebugCopyConstruct)>(ordinal);
        EXPECT_EQ(construct(reinterpret_cast<CActionDebug*>(&made), reinterpret_cast<const CActionDebug*>(&other)),
            reinterpret_cast<CActionDebug*>(&made))
            << ordinal;
        EXPECT_EQ(made, actionTable) << ordinal;
    }
    for (unsigned ordinal : {8u, 9u}) {
        // Starts as null while the source holds the table, so an assignment that copied the table
        // would show.
        void* const* assigned = nullptr;
        auto assign = Export<decltype(&ActionDebugCopyAssign)>(ordinal);
        EXPECT_EQ(assign(reinterpret_cast<CActionDebug*>(&assigned), reinterpret_cast<const CActionDebug*>(&other)),
            reinterpret_cast<CActionDebug*>(&assigned))
            << ordinal;
        EXPECT_EQ(assigned, nullptr) << ordinal;
    }
}

TEST_F(PeerglassExportsTest, WriteYesNoAppendsYesOrNo)
{
    auto writeYesNo = Export<decltype(&WriteYesNoExport)>(13);
    PageText text;
    // The writer answers the stream it was given and adds no separator, hence "yesno" after two
    // calls.
    EXPECT_EQ(writeYesNo(&text, true), &text);
    writeYesNo(&text, false);
    EXPECT_EQ(text.str(), L"yesno");
}

} // namespace
