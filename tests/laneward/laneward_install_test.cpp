// Laneward's message 0: the nine patches in table order at each edition's addresses, a patch
// whose memory is refused, and the end of the session.
#include <algorithm>
#include <cctype>
#include <regex>
#include "forgekit/platform.h"
#include "support/laneward_fixture.h"

namespace {

using Site = testbed::TrafficSite;

// Compares the patches recorded for Laneward after its start with a table of kind, address and
// length for each edition. One test follows the installed jumps and runs every traffic site,
// another matches the listing printed by zorbrun against the same table. The rest make a single
// allocation fail, shut the launcher down and compare the restored bytes, or send further
// messages. The edition, the allocation filter and the original bytes have to be in place before
// Start, since the patches are installed there.
struct PatchRow {
    fk::PatchKind kind;
    uint32_t site;
    uint32_t length;
};

// The name serves twice: as the test's name and, in lower case, as the edition argument for
// zorbrun.
struct EditionCase {
    const char* name;
    fk::Edition edition;
    std::vector<PatchRow> patches;
};

void PrintTo(const EditionCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr fk::PatchKind Nop = fk::PatchKind::Nop;
constexpr fk::PatchKind Jump = fk::PatchKind::Jump;

// Rows stand in the order of installation, and the last three are the tolerance sites. English has
// to stay first, because the allocation and shutdown tests take it as Editions[0]. Kinds and
// lengths are the same in all four editions; only addresses differ.
const EditionCase Editions[] = {
    {"English", fk::Edition::English,
        {{Nop, 0x4E80C6, 2}, {Jump, 0x4E80CC, 10}, {Jump, 0x4E7586, 5}, {Jump, 0x500382, 5}, {Jump, 0x501AFF, 8},
            {Nop, 0x501B77, 4}, {Jump, 0x4BBD72, 5}, {Jump, 0x4BBF81, 5}, {Jump, 0x4BC193, 5}}},
    {"Demo", fk::Edition::Demo,
        {{Nop, 0x4E81A6, 2}, {Jump, 0x4E81AC, 10}, {Jump, 0x4E7666, 5}, {Jump, 0x5004B2, 5}, {Jump, 0x501C2F, 8},
            {Nop, 0x501CA7, 4}, {Jump, 0x4BBEB2, 5}, {Jump, 0x4BC0C1, 5}, {Jump, 0x4BC2D3, 5}}},
    {"International", fk::Edition::International,
        {{Nop, 0x4E8466, 2}, {Jump, 0x4E846C, 10}, {Jump, 0x4E7926, 5}, {Jump, 0x500762, 5}, {Jump, 0x501EDF, 8},
            {Nop, 0x501F57, 4}, {Jump, 0x4BC152, 5}, {Jump, 0x4BC361, 5}, {Jump, 0x4BC573, 5}}},
    {"BestSeller", fk::Edition::BestSeller,
        {{Nop, 0x4E8226, 2}, {Jump, 0x4E822C, 10}, {Jump, 0x4E76E6, 5}, {Jump, 0x5005C2, 5}, {Jump, 0x501D3F, 8},
            {Nop, 0x501DB7, 4}, {Jump, 0x4BBEB2, 5}, {Jump, 0x4BC0C1, 5}, {Jump, 0x4BC2D3, 5}}},
};

class LanewardEditionTest : public LanewardTest, public testing::WithParamInterface<EditionCase> { };

TEST_P(LanewardEditionTest, InstallsTheNinePatchesInOrderAndEveryHandlerComesBack)
{
    fk::SetEdition(GetParam().edition);
    Start();
    const auto patches = LanewardPatches();
    ASSERT_EQ(patches.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const PatchRow& row = GetParam().patches[i];
        EXPECT_EQ(patches[i].kind, row.kind);
        EXPECT_EQ(patches[i].site, row.site);
        EXPECT_EQ(patches[i].length, row.length);
        EXPECT_EQ(patches[i].owner, launcher().RecordOf("Laneward"));
        // The first entry of the patch object's virtual table has to point into Laneward itself,
        // so the object's code comes from the module that made it.
        EXPECT_EQ(platform::ModuleNameAt(patches[i].object->VirtualTable[0]), "Laneward.zorb");
        const auto* bytes = static_cast<const uint8_t*>(host::Ptr(row.site));
        if (row.kind == Jump) {
            // 0xE9 is a jump with a 32-bit distance counted from the end of its five bytes, hence
            // site + 5 + distance. The unsigned sum wraps, so a jump backwards works out too.
            ASSERT_EQ(bytes[0], 0xE9);
            EXPECT_EQ(
                platform::ModuleNameAt(host::Ptr(row.site + 5 + host::Read<uint32_t>(bytes, 1))), "Laneward.zorb");
        }
    }
    // No mod is added, so the defaults apply and the car is put on the ground.
    EXPECT_EQ(SnapA(HarbourCar, {10.0f, 7.0f, 20.0f}), (Vector3 {10.0f, GroundHeight, 20.0f}));
    CaptureLane(HarbourLane);
    SnapB(HarbourCar, {10.0f, 7.0f, 20.0f});
    SnapC(HarbourLane, {10.0f, 7.0f, 20.0f}, 0.0f);
    for (Site site : {Site::Tolerance1, Site::Tolerance2, Site::Tolerance3})
        EXPECT_EQ(PushedTolerance(site, HarbourCross), DefaultToleranceBits);
    // The calls above ran each site once, so one arrival at the continuation is expected, and the
    // replaced code must not have run. Another call to a site above would raise its count.
    for (Site site : testbed::TrafficSites) {
        EXPECT_EQ(RecordOf(site).ContinuationReached, 1) << static_cast<int>(site);
        EXPECT_EQ(RecordOf(site).OriginalRan, 0) << static_cast<int>(site);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, LanewardEditionTest, testing::ValuesIn(Editions),
    [](const testing::TestParamInfo<EditionCase>& info) { return info.param.name; });

// zorbrun lists the patches with their bytes: no-operations and jumps filled up with them.
TEST_P(LanewardEditionTest, ZorbrunListsTheNinePatches)
{
    std::string edition = GetParam().name;
    std::transform(edition.begin(), edition.end(), edition.begin(), [](char c) { return std::tolower(c); });
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Laneward --edition " + edition + " --patches", &out), 0);
    std::string expected;
    for (const PatchRow& row : GetParam().patches) {
        char site[16];
        std::snprintf(site, sizeof site, "0x%08X", row.site);
        // Nines stand in for the filling, two to a byte, and become 90 further down. A jump of
        // length 10 is E9, any eight hex digits for the distance and then five times 90.
        const std::string bytes = row.kind == Nop ? std::string(2 * row.length, '9')
                                                  : "E9[0-9A-F]{8}" + std::string(2 * (row.length - 5), '9');
        expected += std::string("Laneward ") + (row.kind == Nop ? "nop " : "jump ") + site + " "
            + std::to_string(row.length) + " " + bytes + "\n";
    }
    // Works on the whole expected text, so no address in the table may hold two nines side by
    // side.
    expected = std::regex_replace(expected, std::regex("99"), "90");
    // The whole output has to match, so an extra or missing line fails as well.
    EXPECT_TRUE(std::regex_match(out, std::regex(expected))) << out;
}

// The k-th allocation of a patch object fails.
class LanewardAllocationTest : public LanewardTest, public testing::WithParamInterface<int> { };

TEST_P(LanewardAllocationTest, AFailedAllocationSkipsOnlyItsPatch)
{
    int patchAllocations = 0;
    const int failing = GetParam();
    // Only requests of 24 bytes are counted, so other allocations do not shift the number.
    // Returning true makes the request fail.
    fk::SetAllocationFilter([&](uint32_t size) { return size == 24 && ++patchAllocations == failing; });
    Start();
    // Taken away before the checks, as the filter refers to this function's local variables.
    fk::SetAllocationFilter(nullptr);
    const auto patches = LanewardPatches();
    ASSERT_EQ(patches.size(), 8u);
    const EditionCase& english = Editions[0];
    std::vector<uint32_t> expected;
    // The failing number counts from 1 and the table from 0: with 4, the row at index 3 is left
    // out and the other eight keep their order.
    for (size_t i = 0; i < 9; ++i)
        if (static_cast<int>(i) + 1 != failing)
            expected.push_back(english.patches[i].site);
    std::vector<uint32_t> sites;
    for (const fk::PatchRecord& patch : patches)
        sites.push_back(patch.site);
    EXPECT_EQ(sites, expected);
    EXPECT_EQ(fk::FindReporter("Laneward.zorb")->object->DisplayName, std::string("Laneward"));
    // The tolerance sites still patched push Laneward's tolerance; an unpatched one the game's.
    const Site tolerances[] = {Site::Tolerance1, Site::Tolerance2, Site::Tolerance3};
    // The tolerance sites are patches 7 to 9. With 7 failing only Tolerance1 pushes the game's own
    // value, with 9 only Tolerance3, and with 1 or 4 none of them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PushedTolerance(tolerances[i], HarbourCross),
            failing == 7 + i ? testbed::HostToleranceBits : DefaultToleranceBits);
}

INSTANTIATE_TEST_SUITE_P(Patches, LanewardAllocationTest, testing::Values(1, 4, 7, 9),
    [](const testing::TestParamInfo<int>& info) { return "Patch" + std::to_string(info.param); });

TEST_F(LanewardTest, ShutdownPutsBackEveryByteAndLeavesNoBlock)
{
    // Writes the edition's code first, so that the copies taken below hold the game's bytes from
    // before any patch.
    testbed::WriteTrafficSites(fk::Edition::English);
    std::vector<std::vector<uint8_t>> original;
    for (const PatchRow& row : Editions[0].patches) {
        const auto* at = static_cast<const uint8_t*>(host::Ptr(row.site));
        original.emplace_back(at, at + row.length);
    }
    const size_t before = fk::LiveBlocksOf("Laneward.zorb");
    const size_t mismatched = fk::MismatchedPatchDestructions();
    AddMod("mod",
        R"(<L><Level Index="2"><Road Name="HarbourRoad"><Behaviour Name="DisableTrafficGroundSnapping" Value="1"/></Road>
  <Intersection Name="HarbourCross"><Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection></Level></L>)");
    Start();
    // Nine blocks are the patch objects; at least one more must hold what the mod's file set.
    EXPECT_GT(fk::LiveBlocksOf("Laneward.zorb"), before + 9);
    launcher().Shutdown();
    // Compared with the count taken before the start, so that only this test's patches matter.
    EXPECT_EQ(fk::MismatchedPatchDestructions(), mismatched);
    EXPECT_TRUE(LanewardPatches().empty());
    EXPECT_EQ(fk::LiveBlocksOf("Laneward.zorb"), 0u);
    for (size_t i = 0; i < 9; ++i) {
        const auto* at = static_cast<const uint8_t*>(host::Ptr(Editions[0].patches[i].site));
        EXPECT_EQ(std::vector<uint8_t>(at, at + Editions[0].patches[i].length), original[i]) << i;
    }
    // Beyond equal bytes, the restored site also has to behave as the game's own code again.
    EXPECT_EQ(PushedTolerance(Site::Tolerance1, HarbourCross), testbed::HostToleranceBits);
}

TEST_F(LanewardTest, OtherMessagesAreNotHandled)
{
    Start();
    void* data[4] = {};
    // Of these messages only 2 is answered with 1, by the plug-in frame, which stores the launcher
    // pointer from the first field, null here.
    for (int message : {2, 4, 22, 25, 29, 47})
        EXPECT_EQ(launcher().SendTo("Laneward", message, data), message == 2 ? 1 : 0) << message;
}

} // namespace
