// Briskgate in the testbed: its decision on message 0, its patches in the host image, and the
// game's own start-up code run through the patched sites into the real handlers.
#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include "forgekit/game.h"
#include "forgekit/world.h"
#include "frame/host.h"
#include "forgekit/platform.h"
#include "host/quick_start_sites.h"
#include "support/testbed_fixture.h"

namespace fk {
// GoogleTest finds this by argument-dependent lookup, which is why it sits in namespace fk beside
// GameCall rather than in the tests' own namespace. It makes a failed comparison of call lists
// readable.
void PrintTo(const GameCall& call, std::ostream* out)
{
    *out << call.operation << "(";
    // Arguments print in hex, and std::dec puts the stream back after each one so that whatever
    // GoogleTest prints next is still decimal. A last argument of 8 comes out as ", 0x8)".
    for (size_t i = 0; i < call.arguments.size(); ++i)
        *out << (i ? ", " : "") << std::hex << "0x" << call.arguments[i] << std::dec;
    *out << ")";
}
} // namespace fk

namespace {

using testbed::QuickStartSite;
using testbed::RegisterSnapshot;

// The two message-0 results the tests tell apart. Acted goes with installed patches and the
// display name "Briskgate"; Declined goes with no patch and an empty name.
constexpr int Acted = 1;
constexpr int Declined = 17;

// The value is text, as the launcher's Set takes it. The module need not be a loaded one: Start()
// declares a name it can't find as a hack first.
struct Setting {
    std::string module;
    std::string name;
    std::string value;
};

// What the game is asked to do when the chosen level starts.
std::vector<fk::GameCall> StartCalls(int32_t level, int32_t mission)
{
    // Level and mission here are the numbers the game receives, not the setting values. The casts
    // keep the bit pattern, so mission -1 is expected as 0xFFFFFFFF. The order of the six calls
    // matters too, because the tests compare whole lists.
    const fk::GameManagers managers = fk::Managers();
    return {
        {"FrontEndManager", {}},
        {"LeaveFrontEnd", {managers.frontEnd}},
        {"ResetInput", {managers.input, 0, 0}},
        {"SetLevel", {managers.gameplay, static_cast<uint32_t>(level)}},
        {"SetMission", {managers.gameplay, static_cast<uint32_t>(mission)}},
        {"SwitchContext", {managers.context, 8}},
    };
}

// The game's start-up, run from its host address through the site.
void RunThrough(QuickStartSite site)
{
    // The routine is entered at its start, not at the site, so the game's code before the site
    // runs as well. What happened on the way is read afterwards through RecordOf(site).
    reinterpret_cast<void (*)()>(host::Ptr(testbed::StartUpRoutine(site)))();
}

const testbed::QuickStartRecord& RecordOf(QuickStartSite site)
{
    return testbed::QuickStartRecordOf(site);
}

using Register = uint32_t RegisterSnapshot::*;
// Pointers to members let a test pass a list of registers to ExpectSame and have the same fields
// read from two snapshots.
constexpr Register Eax = &RegisterSnapshot::Eax, Ecx = &RegisterSnapshot::Ecx, Edx = &RegisterSnapshot::Edx,
                   Ebx = &RegisterSnapshot::Ebx, Esp = &RegisterSnapshot::Esp, Ebp = &RegisterSnapshot::Ebp,
                   Esi = &RegisterSnapshot::Esi, Edi = &RegisterSnapshot::Edi, Eflags = &RegisterSnapshot::Eflags;

void ExpectSame(
    const RegisterSnapshot& later, const RegisterSnapshot& earlier, std::initializer_list<Register> registers)
{
    // The number in the failure message is the field's distance from Eax in 32-bit steps, so it
    // follows the order in which RegisterSnapshot declares its fields: 0 is Eax.
    for (Register r : registers)
        EXPECT_EQ(later.*r, earlier.*r) << "register " << (&(later.*r) - &later.Eax);
}

// The registers a called routine must give back, and the stack without its argument.
void ExpectCallerStateKept(QuickStartSite site)
{
    // A zero Esp stands for a snapshot that was never taken. Without this check, two snapshots
    // that were both left unfilled would compare equal below and the test would pass without the
    // code having returned.
    EXPECT_NE(RecordOf(site).AfterCall.Esp, 0u) << "the start-up did not get control back";
    // Eax, Ecx and Edx are left out because an x86 routine may change them. The start handlers are
    // held to more than that, which their own test checks separately.
    ExpectSame(RecordOf(site).AfterCall, RecordOf(site).BeforeCall, {Esp, Ebx, Ebp, Esi, Edi});
}

// Every register and the flags, between reaching the site and reaching the continuation.
void ExpectStateUnchangedToContinuation(QuickStartSite site)
{
    // Exactly 1 is wanted: 0 would mean that the jump never arrived, and the snapshots compared
    // below would then say nothing.
    EXPECT_EQ(RecordOf(site).ContinuationReached, 1);
    // The flags count here because the game carries on in the middle of its routine, as if nothing
    // had run between the site and the continuation.
    ExpectSame(RecordOf(site).AtContinuation, RecordOf(site).AtSite, {Eax, Ecx, Edx, Ebx, Esp, Ebp, Esi, Edi, Eflags});
}

// Keeps the order of fk::Patches(), which the tests rely on when they compare patches by index.
// The module name is the file name with its extension.
std::vector<fk::PatchRecord> BriskgatePatches()
{
    std::vector<fk::PatchRecord> mine;
    for (const fk::PatchRecord& patch : fk::Patches())
        if (patch.module == "Briskgate.zorb")
            mine.push_back(patch);
    return mine;
}

// Where the jump written at the site goes.
uint32_t JumpTarget(uint32_t site)
{
    // E9 is the x86 near jump, whose 32-bit distance counts from the end of the 5-byte
    // instruction. For the English skip, 0x46E1C6 + 5 + 0x28 gives 0x46E1F3. Unsigned wrap-around
    // makes backward jumps come out right as well.
    const auto* bytes = static_cast<const uint8_t*>(host::Ptr(site));
    EXPECT_EQ(bytes[0], 0xE9) << "no jump at 0x" << std::hex << site;
    return site + 5 + host::Read<uint32_t>(bytes, 1);
}

// Call this only once Briskgate has been loaded: the reporter that is found is dereferenced
// straight away.
std::string DisplayName()
{
    return fk::FindReporter("Briskgate.zorb")->object->DisplayName;
}

// Gives each test a mapped host image, a world at the front end and an empty list of game calls. A
// test then sets the edition, level count or allocation filter it needs and calls Start(), which
// has to come last because Briskgate decides and patches during it.
class BriskgateTest : public TestbedTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, since the world and the call list prepared below belong to
        // the testbed.
        TestbedTest::SetUp();
        ASSERT_TRUE(fk::HostImageMapped());
        // The game at its front end: a gameplay manager waiting for a level to start.
        fk::LoadWorldText(R"({"gameplayManager": {"level": 7}})", "front end");
        // Cleared after the world is loaded, so that the list holds only what the test itself
        // brings about.
        fk::ClearGameCalls();
    }

    void TearDown() override
    {
        TestbedTest::TearDown();
        // The decision and export tests change the level count, which lives outside the fixture.
        // Putting it back keeps one test's count from deciding another test's result.
        fk::SetLevelCount(fk::StoryLevelCount);
    }

    // Loads the modules, applies the settings and starts; Briskgate's message-0 result.
    int Start(const std::vector<Setting>& settings = {}, const std::vector<std::string>& modules = {"Briskgate"})
    {
        // Modules come before settings, because the Find below has to see the loaded ones;
        // otherwise Briskgate itself would be declared as a hack.
        Load(modules);
        for (const Setting& setting : settings) {
            // This is how a case can set Quarrystep's JustMenus without loading a Quarrystep
            // module: the launcher only needs to know the name.
            if (!launcher().Find(setting.module))
                launcher().DeclareHack(setting.module);
            launcher().Set(setting.module, setting.name, setting.value);
        }
        return launcher().Start().at(0);
    }
};

// --- the chosen level and mission -------------------------------------------------------------

struct ChoiceCase {
    // Settings count from 1 and the game from 0, so level 3, mission 2 becomes 2 and 1. On level 1
    // the mission is passed on unchanged (7 stays 7, 0 stays 0), while on the other levels shown
    // it drops by one, so mission 0 of level 3 becomes -1.
    int level;
    int mission;
    int32_t chosenLevel;
    int32_t chosenMission;
};

class BriskgateChoiceTest : public BriskgateTest, public testing::WithParamInterface<ChoiceCase> { };

TEST_P(BriskgateChoiceTest, TheGameIsAskedToStartTheChosenLevelAndMission)
{
    const ChoiceCase& c = GetParam();
    ASSERT_EQ(
        Start({{"Briskgate", "Level", std::to_string(c.level)}, {"Briskgate", "Mission", std::to_string(c.mission)}}),
        Acted);
    // One start site is enough for checking the numbers; the edition tests run both start
    // handlers.
    RunThrough(QuickStartSite::StartBeforeReturn);
    EXPECT_EQ(fk::GameCalls(), StartCalls(c.chosenLevel, c.chosenMission));
}

INSTANTIATE_TEST_SUITE_P(Choices, BriskgateChoiceTest,
    testing::Values(ChoiceCase {1, 0, 0, 0}, ChoiceCase {3, 2, 2, 1}, ChoiceCase {3, 0, 2, -1}, ChoiceCase {1, 7, 0, 7},
        ChoiceCase {7, 7, 6, 6},
        // one below the lowest mission wraps round
        ChoiceCase {3, INT32_MIN, 2, INT32_MAX}),
    [](const testing::TestParamInfo<ChoiceCase>& info) {
        // Test names can't contain a minus sign, hence "Minus". Widening to 64 bits before
        // negating matters for INT32_MIN, whose positive counterpart doesn't fit an int: the name
        // ends in Minus2147483648.
        const int mission = info.param.mission;
        return "Level" + std::to_string(info.param.level) + "Mission"
            + (mission < 0 ? "Minus" + std::to_string(-int64_t {mission}) : std::to_string(mission));
    });

// --- accepting or declining ---------------------------------------------------------------

struct DecisionCase {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    std::string name;
    std::vector<Setting> settings;
    std::optional<uint32_t> tallymanLevels; // Tallyman loaded, reporting this many levels
    int result;
};

void PrintTo(const DecisionCase& c, std::ostream* out)
{
    *out << c.name;
}

class BriskgateDecisionTest : public BriskgateTest, public testing::WithParamInterface<DecisionCase> { };

TEST_P(BriskgateDecisionTest, ActsWithAllPatchesOrDeclinesWithNone)
{
    const DecisionCase& c = GetParam();
    std::vector<std::string> modules = {"Briskgate"};
    if (c.tallymanLevels) {
        // Set before Start(), because Briskgate weighs its level against Tallyman's count while it
        // starts.
        fk::SetLevelCount(*c.tallymanLevels);
        modules.push_back("Tallyman");
    }
    ASSERT_EQ(Start(c.settings, modules), c.result);
    const bool acted = c.result == Acted;
    // Four is the number for the English edition, which is in force when a test sets none. The
    // check rules out a half-way state in which Briskgate declines but leaves some patches behind.
    EXPECT_EQ(BriskgatePatches().size(), acted ? 4u : 0u);
    EXPECT_EQ(DisplayName(), acted ? "Briskgate" : "");
}

// Without Tallyman the highest level accepted is 7. With it, the reported count replaces that
// limit in both directions: a count of 10 admits level 10 and refuses 11, and a count of 5 refuses
// level 7. A ticked JustMenus declines even though the level is acceptable.
INSTANTIATE_TEST_SUITE_P(Decisions, BriskgateDecisionTest,
    testing::Values(DecisionCase {"Defaults", {}, std::nullopt, Acted},
        DecisionCase {"Level7WithoutTallyman", {{"Briskgate", "Level", "7"}}, std::nullopt, Acted},
        DecisionCase {"Level8WithoutTallyman", {{"Briskgate", "Level", "8"}}, std::nullopt, Declined},
        DecisionCase {"Level0", {{"Briskgate", "Level", "0"}}, std::nullopt, Declined},
        DecisionCase {"LevelNegative", {{"Briskgate", "Level", "-1"}}, std::nullopt, Declined},
        DecisionCase {"LevelLowest", {{"Briskgate", "Level", "-2147483648"}}, std::nullopt, Declined},
        DecisionCase {"Level7OfTallyman10", {{"Briskgate", "Level", "7"}}, 10u, Acted},
        DecisionCase {"Level9OfTallyman10", {{"Briskgate", "Level", "9"}}, 10u, Acted},
        DecisionCase {"Level10OfTallyman10", {{"Briskgate", "Level", "10"}}, 10u, Acted},
        DecisionCase {"Level11OfTallyman10", {{"Briskgate", "Level", "11"}}, 10u, Declined},
        DecisionCase {"Level7OfTallyman5", {{"Briskgate", "Level", "7"}}, 5u, Declined},
        DecisionCase {"JustMenusTicked", {{"Quarrystep", "JustMenus", "1"}}, std::nullopt, Declined},
        DecisionCase {"JustMenusClear", {{"Quarrystep", "JustMenus", "0"}}, std::nullopt, Acted},
        DecisionCase {"QuarrystepWithoutJustMenus", {{"Quarrystep", "OtherSetting", "1"}}, std::nullopt, Acted}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST_F(BriskgateTest, ARefusedStartLeavesTheGameShowingItsMenus)
{
    ASSERT_EQ(Start({{"Briskgate", "Level", "8"}}), Declined);
    EXPECT_EQ(DisplayName(), "");
    // Running all four sites shows that the game's own instructions are still in place, which a
    // count of patches alone would not.
    for (QuickStartSite site : {QuickStartSite::StartBeforeEpilogue, QuickStartSite::StartBeforeReturn,
             QuickStartSite::SkipToStart, QuickStartSite::ForceStateFive}) {
        RunThrough(site);
        EXPECT_EQ(RecordOf(site).OriginalRan, 1) << static_cast<int>(site);
    }
    // ForceStateFive ran last; with its patch installed the state would be 5 here.
    EXPECT_EQ(testbed::QuickStartObject().State, 1);
    EXPECT_TRUE(fk::GameCalls().empty());
}

// --- the patches of each edition, run through the game's code -------------------------------

struct EditionCase {
    fk::Edition edition;
    // Host addresses of the four patch sites, plus skipTarget, the place in the game's code where
    // the jump at skip must land.
    uint32_t beforeEpilogue, beforeReturn, skip, skipTarget, stateFive;
};

void PrintTo(const EditionCase& c, std::ostream* out)
{
    *out << "edition " << static_cast<int>(c.edition);
}

std::string EditionName(const testing::TestParamInfo<EditionCase>& info)
{
    // The names end up in the test names. The return after the switch is reached only by a value
    // outside the four editions.
    switch (info.param.edition) {
    case fk::Edition::English: return "English";
    case fk::Edition::International: return "International";
    case fk::Edition::BestSeller: return "BestSeller";
    case fk::Edition::Demo: return "Demo";
    }
    return "";
}

class BriskgateEditionTest : public BriskgateTest, public testing::WithParamInterface<EditionCase> { };

TEST_P(BriskgateEditionTest, InstallsTheFourPatchesInOrder)
{
    const EditionCase& c = GetParam();
    // The edition has to be set before Start(), since the sites are chosen when Briskgate installs
    // its patches.
    fk::SetEdition(c.edition);
    ASSERT_EQ(Start(), Acted);
    const auto patches = BriskgatePatches();
    // Fatal on purpose: the loop below indexes four patches and would read past the end of a
    // shorter list.
    ASSERT_EQ(patches.size(), 4u);
    const uint32_t sites[] = {c.beforeEpilogue, c.beforeReturn, c.skip, c.stateFive};
    // A jump takes 5 bytes. The two 7-byte sites are filled up with two no-operation bytes, as the
    // zorbrun tests below spell out.
    const uint32_t lengths[] = {7, 7, 5, 5};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(patches[i].kind, fk::PatchKind::Jump);
        EXPECT_EQ(patches[i].site, sites[i]);
        EXPECT_EQ(patches[i].length, lengths[i]);
        EXPECT_EQ(patches[i].owner, launcher().RecordOf("Briskgate"));
        // The patch object's first virtual function must lie in Briskgate itself, which shows that
        // the object is of a class the module brought along.
        EXPECT_EQ(platform::ModuleNameAt(patches[i].object->VirtualTable[0]), "Briskgate.zorb");
    }
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(JumpTarget(c.beforeEpilogue))), "Briskgate.zorb");
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(JumpTarget(c.beforeReturn))), "Briskgate.zorb");
    // Unlike the other three, this jump goes straight to another place in the game's code and runs
    // nothing of Briskgate's.
    EXPECT_EQ(JumpTarget(c.skip), c.skipTarget);
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(JumpTarget(c.stateFive))), "Briskgate.zorb");
}

TEST_P(BriskgateEditionTest, EachHandlerStartsTheLevelAndReturnsToTheGameAsItExpects)
{
    fk::SetEdition(GetParam().edition);
    ASSERT_EQ(Start({{"Briskgate", "Level", "4"}, {"Briskgate", "Mission", "3"}}), Acted);
    // Both sites are run in one session, so this also shows that the first start leaves the second
    // handler working.
    for (QuickStartSite site : {QuickStartSite::StartBeforeEpilogue, QuickStartSite::StartBeforeReturn}) {
        SCOPED_TRACE(static_cast<int>(site));
        // Without this the second pass would find the first pass's six calls in front of its own.
        fk::ClearGameCalls();
        RunThrough(site);
        ExpectCallerStateKept(site);
        // The handler keeps every general register, those a called routine may change too.
        EXPECT_NE(RecordOf(site).AtSite.Eax, 0u) << "the site was not reached";
        // Compared with the state at the site rather than before the call, because the game's code
        // ahead of the site may already have changed these three.
        ExpectSame(RecordOf(site).AfterCall, RecordOf(site).AtSite, {Eax, Ecx, Edx});
        EXPECT_EQ(RecordOf(site).Argument, testbed::StartUpArgument);
        // The instructions under the patch must not run as well as the handler that takes their
        // place.
        EXPECT_EQ(RecordOf(site).OriginalRan, 0);
        EXPECT_EQ(fk::GameCalls(), StartCalls(3, 2));
    }
}

TEST_P(BriskgateEditionTest, TheGameSkipsToItsContinuation)
{
    fk::SetEdition(GetParam().edition);
    ASSERT_EQ(Start(), Acted);
    RunThrough(QuickStartSite::SkipToStart);
    ExpectCallerStateKept(QuickStartSite::SkipToStart);
    // Holds for the flags too, as a plain jump changes no register but the instruction pointer.
    ExpectStateUnchangedToContinuation(QuickStartSite::SkipToStart);
    EXPECT_EQ(RecordOf(QuickStartSite::SkipToStart).OriginalRan, 0);
    EXPECT_TRUE(fk::GameCalls().empty());
}

TEST_P(BriskgateEditionTest, ForceStateFiveLeavesFiveAndResumesWithTheGameStateUnchanged)
{
    fk::SetEdition(GetParam().edition);
    ASSERT_EQ(Start(), Acted);
    RunThrough(QuickStartSite::ForceStateFive);
    EXPECT_EQ(testbed::QuickStartObject().State, 5);
    // The game reaches this site with the object's address in Esi, so the state set to 5 is that
    // of the object Esi points at.
    EXPECT_EQ(RecordOf(QuickStartSite::ForceStateFive).AtSite.Esi, host::Address(&testbed::QuickStartObject()));
    ExpectCallerStateKept(QuickStartSite::ForceStateFive);
    // The state has to be stored without a trace in the registers or flags, because the game's
    // routine goes on from the continuation with the values it had.
    ExpectStateUnchangedToContinuation(QuickStartSite::ForceStateFive);
    EXPECT_EQ(RecordOf(QuickStartSite::ForceStateFive).OriginalRan, 0);
    EXPECT_TRUE(fk::GameCalls().empty());
}

// The distance of the skip differs between editions: 0x28 bytes past the jump in English, 0x29 in
// the other two. The Demo is absent because it gets a single patch and has its own test.
INSTANTIATE_TEST_SUITE_P(Editions, BriskgateEditionTest,
    testing::Values(EditionCase {fk::Edition::English, 0x42F4D3, 0x42F9C1, 0x46E1C6, 0x46E1F3, 0x46DD9B},
        EditionCase {fk::Edition::International, 0x42F753, 0x42FC41, 0x46DDED, 0x46DE1B, 0x46D968},
        EditionCase {fk::Edition::BestSeller, 0x42F353, 0x42F841, 0x46DBCD, 0x46DBFB, 0x46D74B}),
    EditionName);

TEST_F(BriskgateTest, TheDemoGetsOnlyItsOnePatch)
{
    fk::SetEdition(fk::Edition::Demo);
    // Level 2, mission 1 must reach the game as 1 and 0, the same conversion as in the other
    // editions.
    ASSERT_EQ(Start({{"Briskgate", "Level", "2"}, {"Briskgate", "Mission", "1"}}), Acted);
    const auto patches = BriskgatePatches();
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].site, 0x4301B0u);
    EXPECT_EQ(patches[0].length, 5u);
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(JumpTarget(0x4301B0))), "Briskgate.zorb");
    EXPECT_EQ(DisplayName(), "Briskgate");

    RunThrough(QuickStartSite::ReplaceWithStart);
    ExpectCallerStateKept(QuickStartSite::ReplaceWithStart);
    EXPECT_EQ(RecordOf(QuickStartSite::ReplaceWithStart).OriginalRan, 0);
    EXPECT_EQ(fk::GameCalls(), StartCalls(1, 0));

    // The demo's own state code stays as the game wrote it.
    RunThrough(QuickStartSite::ForceStateFive);
    EXPECT_EQ(testbed::QuickStartObject().State, 1);
}

// --- failures and the end of the session ------------------------------------------------------

TEST_F(BriskgateTest, AFailedAllocationSkipsOnlyItsPatch)
{
    int patchAllocations = 0;
    // Only requests of 24 bytes are counted, because && stops at any other size. The filter
    // answers true, which makes the allocation fail, for the second of them alone.
    fk::SetAllocationFilter([&](uint32_t size) { return size == 24 && ++patchAllocations == 2; });
    ASSERT_EQ(Start(), Acted);
    fk::SetAllocationFilter(nullptr);
    const auto patches = BriskgatePatches();
    // The gap is the second English site, 0x42F9C1. The later patches move up one place in the
    // list, and Briskgate still reports that it acted.
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_EQ(patches[0].site, 0x42F4D3u);
    EXPECT_EQ(patches[1].site, 0x46E1C6u);
    EXPECT_EQ(patches[2].site, 0x46DD9Bu);
    EXPECT_EQ(DisplayName(), "Briskgate");

    // The unpatched site runs the game's own code and asks for nothing, so the call list is still
    // empty when the next run is checked.
    RunThrough(QuickStartSite::StartBeforeReturn);
    EXPECT_EQ(RecordOf(QuickStartSite::StartBeforeReturn).OriginalRan, 1);
    EXPECT_TRUE(fk::GameCalls().empty());
    RunThrough(QuickStartSite::StartBeforeEpilogue);
    EXPECT_EQ(fk::GameCalls(), StartCalls(0, 0));
}

TEST_F(BriskgateTest, ShutdownUndoesThePatchesAndFreesThem)
{
    const QuickStartSite sites[] = {QuickStartSite::StartBeforeEpilogue, QuickStartSite::StartBeforeReturn,
        QuickStartSite::SkipToStart, QuickStartSite::ForceStateFive};
    const uint32_t lengths[] = {7, 7, 5, 5};
    // The game's bytes are written here, ahead of Start(), so that they can be copied before the
    // jumps cover them.
    testbed::WriteQuickStartSites(fk::Edition::English);
    std::vector<std::vector<uint8_t>> original;
    for (size_t i = 0; i < 4; ++i) {
        const auto* at
            = static_cast<const uint8_t*>(host::Ptr(testbed::QuickStartSiteAddress(sites[i], fk::Edition::English)));
        original.emplace_back(at, at + lengths[i]);
    }
    ASSERT_EQ(Start(), Acted);
    // One live block for each installed patch; after the shutdown the same count must be zero.
    EXPECT_EQ(fk::LiveBlocksOf("Briskgate.zorb"), 4u);

    launcher().Shutdown();
    EXPECT_TRUE(fk::Patches().empty());
    EXPECT_EQ(fk::LiveBlocksOf("Briskgate.zorb"), 0u);
    for (size_t i = 0; i < 4; ++i) {
        const auto* at
            = static_cast<const uint8_t*>(host::Ptr(testbed::QuickStartSiteAddress(sites[i], fk::Edition::English)));
        // Equal bytes show that the jumps are gone and the filler with them; running the site
        // afterwards shows that the restored code works.
        EXPECT_EQ(std::vector<uint8_t>(at, at + lengths[i]), original[i]) << i;
        RunThrough(sites[i]);
        EXPECT_EQ(RecordOf(sites[i]).OriginalRan, 1) << i;
    }
    EXPECT_TRUE(fk::GameCalls().empty());
}

TEST_F(BriskgateTest, TallymanIsLoadedOnlyWhenAskedFor)
{
    // Loading Briskgate alone must not bring Tallyman in as a dependency. The second Load adds it
    // to the same session, and Shutdown must unload it again.
    Load({"Briskgate"});
    EXPECT_EQ(platform::Loaded(L"Tallyman.zorb"), nullptr);
    EXPECT_FALSE(launcher().IsHackLoaded(L"Tallyman"));
    Load({"Tallyman"});
    EXPECT_NE(platform::Loaded(L"Tallyman.zorb"), nullptr);
    EXPECT_TRUE(launcher().IsHackLoaded(L"Tallyman"));
    launcher().Shutdown();
    EXPECT_EQ(platform::Loaded(L"Tallyman.zorb"), nullptr);
}

TEST_F(BriskgateTest, TallymanExportsGetLevelsOnlyUnderTheGameCompilersDecoratedName)
{
    Load({"Tallyman"});
    platform::Module tallyman = platform::Loaded(L"Tallyman.zorb");
    ASSERT_NE(tallyman, nullptr);
    fk::SetLevelCount(10);
    // The decorated name encodes the signature, and the cast has to agree with it: no parameters,
    // an unsigned int returned.
    auto getLevels = reinterpret_cast<unsigned int (*)()>(platform::Symbol(tallyman, "?GetLevels@@YAIXZ"));
    ASSERT_NE(getLevels, nullptr);
    EXPECT_EQ(getLevels(), 10u);
    // The spellings a caller might otherwise try: the Itanium C++ mangling, the bare name, and the
    // bare name with a leading underscore.
    for (const char* other : {"_Z9GetLevelsv", "GetLevels", "_GetLevels"})
        EXPECT_EQ(platform::Symbol(tallyman, other), nullptr) << other;
}

// --- zorbrun ------------------------------------------------------------------------------

// A patch line whose jump goes into Briskgate: its distance depends on where the module lies.
std::string HandlerLine(const char* site, int length)
{
    // The result is a regular expression: E9, then any four bytes of distance. A 7-byte site adds
    // 9090, the two no-operation bytes that fill 5 up to 7.
    return std::string("Briskgate jump ") + site + " " + std::to_string(length) + " E9[0-9A-F]{8}"
        + (length == 7 ? "9090" : "") + "\n";
}

struct ZorbrunCase {
    std::string edition;
    std::string expected; // a regular expression for the whole output
};

class BriskgateZorbrunTest : public testing::TestWithParam<ZorbrunCase> { };

TEST_P(BriskgateZorbrunTest, PrintsTheEditionsPatches)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Briskgate --patches --edition " + GetParam().edition, &out), 0);
    // regex_match has to cover the whole output, so an extra, absent or reordered patch line fails
    // the test.
    EXPECT_TRUE(std::regex_match(out, std::regex(GetParam().expected))) << out;
}

// The skip line can be written out in full because both of its ends lie in the host image. Its
// distance is stored low byte first, so 0x28 appears as 28000000.
INSTANTIATE_TEST_SUITE_P(Editions, BriskgateZorbrunTest,
    testing::Values(ZorbrunCase {"english",
                        HandlerLine("0x0042F4D3", 7) + HandlerLine("0x0042F9C1", 7)
                            + "Briskgate jump 0x0046E1C6 5 E928000000\n" + HandlerLine("0x0046DD9B", 5)},
        ZorbrunCase {"international",
            HandlerLine("0x0042F753", 7) + HandlerLine("0x0042FC41", 7) + "Briskgate jump 0x0046DDED 5 E929000000\n"
                + HandlerLine("0x0046D968", 5)},
        ZorbrunCase {"bestseller",
            HandlerLine("0x0042F353", 7) + HandlerLine("0x0042F841", 7) + "Briskgate jump 0x0046DBCD 5 E929000000\n"
                + HandlerLine("0x0046D74B", 5)},
        ZorbrunCase {"demo", HandlerLine("0x004301B0", 5)}),
    [](const testing::TestParamInfo<ZorbrunCase>& info) { return info.param.edition; });

TEST(BriskgateZorbrun, ARefusedLevelPrintsNoPatch)
{
    std::string out;
    // Declining is an ordinary outcome and not an error, hence status 0 with empty output.
    ASSERT_EQ(RunZorbrun("--load Briskgate --set Briskgate.Level=8 --patches", &out), 0);
    EXPECT_EQ(out, "");
}

TEST(BriskgateZorbrun, LevelsSetsTallymansCount)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Briskgate,Tallyman --levels 10 --set Briskgate.Level=9 --patches", &out), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    // The same options with a count of 5 put level 7 out of reach, so the four lines of the first
    // run give way to none.
    ASSERT_EQ(RunZorbrun("--load Briskgate,Tallyman --levels 5 --set Briskgate.Level=7 --patches", &out), 0);
    EXPECT_EQ(out, "");
}

TEST(BriskgateZorbrun, LevelsTakesACount)
{
    std::string out, err;
    // Status 2 is what a malformed option gives, unlike the 0 of a level that Briskgate declines.
    EXPECT_EQ(RunZorbrun("--load Briskgate --levels many", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: --levels takes a level count, not \"many\"\n");
}

// Nine digits at most, so that any count fits Tallyman's 32 bits.
TEST(BriskgateZorbrun, LevelsTakesNineDigitsAtMost)
{
    std::string out, err;
    ASSERT_EQ(RunZorbrun(
                  "--load Briskgate,Tallyman --levels 999999999 --set Briskgate.Level=999999999 --patches", &out, &err),
        0)
        << err;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    // The limit is on digits, not on size: 1000000000 would still fit 32 bits, but other ten-digit
    // numbers, such as 9999999999, would not.
    EXPECT_EQ(RunZorbrun("--load Briskgate --levels 1000000000", &out, &err), 2);
    EXPECT_EQ(err, "zorbrun: --levels takes a level count, not \"1000000000\"\n");
}

} // namespace
