// Tonewright's patches: the interior table operands, the forced loudness level and the
// sampling rate, their conditions, and what is left after the launcher shuts down.
#include <cstring>
#include <map>
#include "support/tonewright_fixture.h"

namespace {

// One expected patch, by kind, address and length. Lists of these are compared element by element,
// so the tests also fix the order in which the patches go in.
struct Site {
    fk::PatchKind kind;
    uint32_t site;
    uint32_t length;
    bool operator==(const Site&) const = default;
};

// Addresses print in hexadecimal, as in the tables below. The stream goes back to decimal for the
// length and for whatever is printed next.
void PrintTo(const Site& s, std::ostream* out)
{
    *out << fk::PatchKindName(s.kind) << " 0x" << std::hex << s.site << std::dec << " " << s.length;
}

// Sites per edition: English, Demo, International, Best Seller Series.
struct Row {
    uint32_t at[4];
};

// The rows stand in installation order, not address order. The first three operands receive the
// new table's address, the fourth that address plus 4, the next two that address plus 12, and the
// last three the address of the entry count.
const Row T[9] = {{{0x4cd022, 0x4cd162, 0x4cd412, 0x4cd152}}, {{0x4cd050, 0x4cd190, 0x4cd440, 0x4cd180}},
    {{0x4cd08c, 0x4cd1cc, 0x4cd47c, 0x4cd1bc}}, {{0x4cd03b, 0x4cd17b, 0x4cd42b, 0x4cd16b}},
    {{0x4cc3d7, 0x4cc517, 0x4cc7c7, 0x4cc507}}, {{0x4cce04, 0x4ccf44, 0x4cd234, 0x4ccf74}},
    {{0x4cd045, 0x4cd185, 0x4cd435, 0x4cd175}}, {{0x4cd069, 0x4cd1a9, 0x4cd459, 0x4cd199}},
    {{0x4cd081, 0x4cd1c1, 0x4cd471, 0x4cd1b1}}};
// The forced level takes four patches, F1 to F4: a three-byte return, eight bytes of no-operation,
// one byte holding the level minus one, and eight more bytes of no-operation.
const Row F1 {{0x4c1c70, 0x4c1db0, 0x4c2050, 0x4c1da0}};
const Row F2 {{0x4c1de5, 0x4c1f25, 0x4c21c5, 0x4c1f15}};
const Row F3 {{0x4ccb31, 0x4ccc71, 0x4ccf21, 0x4ccc61}};
const Row F4 {{0x4c1dcf, 0x4c1f0f, 0x4c21af, 0x4c1eff}};
// S1 is the game's own sampling rate variable and is patched for a mod's rate other than 24000. S2
// is a second word holding 24000, patched only for rates above that and only without Vellumcrest.
const Row S1 {{0x64f1b0, 0x64f1a0, 0x64f1a0, 0x64f1b0}};
const Row S2 {{0x4c5c73, 0x4c5db3, 0x4c6053, 0x4c5dc3}};

// Gives the index into Row::at, so the case order has to match the column order there. The final
// return covers an enum value outside the four.
int Column(fk::Edition edition)
{
    switch (edition) {
    case fk::Edition::English: return 0;
    case fk::Edition::Demo: return 1;
    case fk::Edition::International: return 2;
    case fk::Edition::BestSeller: return 3;
    }
    return 0;
}

// Nine four-byte value patches, expected in each run whether or not a mod changes anything.
std::vector<Site> TableSites(fk::Edition edition)
{
    std::vector<Site> sites;
    for (const Row& row : T)
        sites.push_back({fk::PatchKind::Value, row.at[Column(edition)], 4});
    return sites;
}

// The order F1, F2, F3, F4 is the order of installation, and the tests that build longer lists
// rely on it.
std::vector<Site> ForcedSites(fk::Edition edition = fk::Edition::English)
{
    const int c = Column(edition);
    return {{fk::PatchKind::Return, F1.at[c], 3}, {fk::PatchKind::Nop, F2.at[c], 8},
        {fk::PatchKind::Value, F3.at[c], 1}, {fk::PatchKind::Nop, F4.at[c], 8}};
}

// The first list is taken by value, so appending changes a copy and the caller's list stays as it
// was.
std::vector<Site> Join(std::vector<Site> a, const std::vector<Site>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TonewrightPatchTest : public TonewrightTest {
protected:
    // Reduces Forgekit's records of Tonewright's patches to the three compared fields and keeps
    // their order.
    std::vector<Site> Installed() const
    {
        std::vector<Site> sites;
        for (const fk::PatchRecord& patch : TonewrightPatches())
            sites.push_back({patch.kind, patch.site, patch.length});
        return sites;
    }

    // Returns a copy, so bytes read before a patch can still be compared after the patch has
    // changed the memory.
    static std::vector<uint8_t> Bytes(uint32_t address, uint32_t length)
    {
        const auto* at = static_cast<const uint8_t*>(host::Ptr(address));
        return {at, at + length};
    }
};

class TonewrightEditions : public TonewrightPatchTest, public testing::WithParamInterface<fk::Edition> { };

// Without a mod file: the table is the edition's own, copied; only T1-T9 go in.
TEST_P(TonewrightEditions, WithoutModFilesTheTablePatchesAloneGoIn)
{
    fk::SetEdition(GetParam());
    Start();
    EXPECT_EQ(Installed(), TableSites(GetParam()));
    EXPECT_EQ(GameView(), GameInteriors());
    // Reads the operand after patching, which gives the address of Tonewright's copy. The other
    // operands are checked relative to it, since the heap address differs from run to run.
    const uint32_t table = Word(T[0].at[Column(GetParam())]);
    EXPECT_EQ(Word(T[1].at[Column(GetParam())]), table);
    EXPECT_EQ(Word(T[2].at[Column(GetParam())]), table);
    EXPECT_EQ(Word(T[3].at[Column(GetParam())]), table + 4);
    EXPECT_EQ(Word(T[4].at[Column(GetParam())]), table + 12);
    EXPECT_EQ(Word(T[5].at[Column(GetParam())]), table + 12);
    // These operands hold the address of the count, not the count itself. The second read, through
    // that address, gives the five interiors.
    const uint32_t count = Word(T[6].at[Column(GetParam())]);
    EXPECT_EQ(Word(T[7].at[Column(GetParam())]), count);
    EXPECT_EQ(Word(T[8].at[Column(GetParam())]), count);
    EXPECT_EQ(Word(count), 5u);
    EXPECT_EQ(platform::ModuleNameAt(host::Ptr(table)), ""); // Forgekit's heap, not the game's image
    EXPECT_EQ(SharedMusicSamplingRate, SharedRateBefore);
    EXPECT_EQ(Word(S1.at[Column(GetParam())]), 24000u);
}

TEST_P(TonewrightEditions, ModsWriteTheEditionsAmbienceTables)
{
    fk::SetEdition(GetParam());
    AddMod("mod",
        R"(<R><Level Index="6" StartAmbienceEventIndex="33"><Mission Index="7" StartAmbienceEventIndex="44"/></Level></R>)");
    Start();
    // The mission table has 7 levels of 8 slots with 4 bytes each, 224 bytes, and the level table
    // starts right behind it. Slot 7 of level index 6 is word 6 * 8 + 7 = 55, the last one before
    // the level table, so the test reaches the very end of the mission table.
    const uint32_t missions[4] = {0x64ede8, 0x64edd8, 0x64edd8, 0x64ede8};
    const uint32_t levels[4] = {0x64eec8, 0x64eeb8, 0x64eeb8, 0x64eec8};
    EXPECT_EQ(Word(levels[Column(GetParam())] + 4 * 6), 33u);
    EXPECT_EQ(Word(missions[Column(GetParam())] + 4 * (6 * 8 + 7)), 44u);
}

// The world's rate is in the game's variable; without a mod's rate Tonewright leaves it alone.
TEST_P(TonewrightEditions, TheWorldsSamplingRateIsTheGamesVariable)
{
    fk::SetEdition(GetParam());
    LoadAudioWorld(R"("musicSamplingRate": 22050)");
    Start();
    EXPECT_EQ(Word(S1.at[Column(GetParam())]), 22050u);
    EXPECT_EQ(Installed(), TableSites(GetParam()));
}

// Every kind of patch at the edition's own sites: the forced level and a mod's sampling rate.
TEST_P(TonewrightEditions, ModsForceTheLevelAndTheRateAtTheEditionsSites)
{
    fk::SetEdition(GetParam());
    AddMod("mod", R"(<R ForcedMusicRMSLevel="12" MusicSamplingRate="30000"/>)");
    Start();
    const int c = Column(GetParam());
    std::vector<Site> expected = Join(TableSites(GetParam()), ForcedSites(GetParam()));
    // 30000 is above 24000, so both rate patches are expected, after the table's and the forced
    // level's.
    expected.push_back({fk::PatchKind::Value, S1.at[c], 4});
    expected.push_back({fk::PatchKind::Value, S2.at[c], 4});
    EXPECT_EQ(Installed(), expected);
    // C2 00 00 is the x86 instruction ret 0, which returns at once and removes no arguments. 0x90
    // is nop, and 0x0B is the level 12 minus one.
    EXPECT_EQ(Bytes(F1.at[c], 3), (std::vector<uint8_t> {0xC2, 0x00, 0x00}));
    EXPECT_EQ(Bytes(F2.at[c], 8), std::vector<uint8_t>(8, 0x90));
    EXPECT_EQ(Bytes(F3.at[c], 1), std::vector<uint8_t> {0x0B});
    EXPECT_EQ(Bytes(F4.at[c], 8), std::vector<uint8_t>(8, 0x90));
    EXPECT_EQ(Word(S1.at[c]), 30000u);
}

INSTANTIATE_TEST_SUITE_P(Editions, TonewrightEditions, testing::ValuesIn(AllEditions), EditionName);

// The level is text because it goes into the mod's XML as it stands. The byte is what F3 should
// then hold.
struct ForcedCase {
    const char* what;
    const char* level;
    uint8_t byte;
};

void PrintTo(const ForcedCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightForcedLevel : public TonewrightPatchTest, public testing::WithParamInterface<ForcedCase> { };

TEST_P(TonewrightForcedLevel, WritesTheLevelMinusOneAtF3)
{
    AddMod("mod", std::string("<R ForcedMusicRMSLevel=\"") + GetParam().level + "\"/>");
    Start();
    EXPECT_EQ(Installed(), Join(TableSites(fk::Edition::English), ForcedSites()));
    EXPECT_EQ(Bytes(F1.at[0], 3), (std::vector<uint8_t> {0xC2, 0x00, 0x00}));
    EXPECT_EQ(Bytes(F2.at[0], 8), std::vector<uint8_t>(8, 0x90));
    EXPECT_EQ(Bytes(F3.at[0], 1), std::vector<uint8_t> {GetParam().byte});
    EXPECT_EQ(Bytes(F4.at[0], 8), std::vector<uint8_t>(8, 0x90));
}

// The byte is the low eight bits of the level minus one. Level 0 gives -1, stored as 0xFF; 257
// gives 256, stored as 0x00, the same as level 1. The lowest integer minus one ends in 0xFF too.
// So levels outside the range of a byte are neither refused nor clamped.
INSTANTIATE_TEST_SUITE_P(Levels, TonewrightForcedLevel,
    testing::Values(ForcedCase {"One", "1", 0x00}, ForcedCase {"Zero", "0", 0xFF},
        ForcedCase {"TwoHundredFiftySeven", "257", 0x00}, ForcedCase {"Twelve", "12", 0x0B},
        ForcedCase {"Lowest", "-2147483648", 0xFF}),
    [](const testing::TestParamInfo<ForcedCase>& info) { return info.param.what; });

// The second mod's 9 replaces the first mod's 5 and is stored as 8. The third mod's text is no
// integer, so it neither replaces the 9 nor switches the forced level off.
TEST_F(TonewrightPatchTest, TheLastModGivingTheLevelWinsAndANonIntegerCountsAsAbsent)
{
    AddMod("first", R"(<R ForcedMusicRMSLevel="5"/>)");
    AddMod("second", R"(<R ForcedMusicRMSLevel="9"/>)");
    AddMod("third", R"(<R ForcedMusicRMSLevel="loud"/>)");
    Start();
    EXPECT_EQ(Bytes(F3.at[0], 1), std::vector<uint8_t> {8});
}

// Tonewright leaves out its forced level only when Quarrystep is loaded and its ForceLevelRMS is
// on. A missing hack, a missing setting and a setting of 0 all let the four patches in.
struct QuarrystepCase {
    const char* what;
    bool declared;
    const char* forceLevelRMS; // null: the hack has no such setting
    bool installed;
};

void PrintTo(const QuarrystepCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightQuarrystep : public TonewrightPatchTest, public testing::WithParamInterface<QuarrystepCase> { };

TEST_P(TonewrightQuarrystep, DecidesTheForcedLevelPatches)
{
    AddMod("mod", R"(<R ForcedMusicRMSLevel="3"/>)");
    if (GetParam().declared)
        launcher().DeclareHack("Quarrystep");
    // Loading and starting are separate steps here because the setting has to be in place before
    // Tonewright decides at the start. The table patches go in either way.
    Load({"Tonewright"});
    if (GetParam().forceLevelRMS)
        launcher().Set("Quarrystep", "ForceLevelRMS", GetParam().forceLevelRMS);
    launcher().Start();
    const std::vector<Site> table = TableSites(fk::Edition::English);
    EXPECT_EQ(Installed(), GetParam().installed ? Join(table, ForcedSites()) : table);
}

INSTANTIATE_TEST_SUITE_P(Cases, TonewrightQuarrystep,
    testing::Values(QuarrystepCase {"NotLoaded", false, nullptr, true},
        QuarrystepCase {"LoadedWithoutTheSetting", true, nullptr, true}, QuarrystepCase {"TickBoxOff", true, "0", true},
        QuarrystepCase {"TickBoxOn", true, "1", false}),
    [](const testing::TestParamInfo<QuarrystepCase>& info) { return info.param.what; });

// The three flags at the end are the expected results: whether S1 is patched, whether the rate
// reaches SharedMusicSamplingRate, and whether S2 is patched.
struct RateCase {
    const char* what;
    const char* rate;
    bool vellumcrest;
    bool s1;
    bool shared;
    bool s2;
};

void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.what;
}

class TonewrightSamplingRate : public TonewrightPatchTest, public testing::WithParamInterface<RateCase> { };

// A rate of 24000 changes nothing, and 22050 only patches S1. 48000 also sets the shared rate and
// patches S2, but with Vellumcrest loaded S2 is left alone while the rate is still shared. A rate
// of -1 behaves like one above 24000.
TEST_P(TonewrightSamplingRate, PatchesAndSharesByTheRate)
{
    const RateCase& c = GetParam();
    AddMod("mod", std::string("<R MusicSamplingRate=\"") + c.rate + "\"/>");
    if (c.vellumcrest)
        launcher().DeclareHack("Vellumcrest");
    Start();
    const int32_t rate = std::atoi(c.rate);
    std::vector<Site> expected = TableSites(fk::Edition::English);
    if (c.s1)
        expected.push_back({fk::PatchKind::Value, S1.at[0], 4});
    if (c.s2)
        expected.push_back({fk::PatchKind::Value, S2.at[0], 4});
    EXPECT_EQ(Installed(), expected);
    // The word is read as signed so that the -1 case compares equal to the parsed rate. Where no
    // patch is expected, the word must still hold 24000.
    EXPECT_EQ(static_cast<int32_t>(Word(S1.at[0])), c.s1 ? rate : 24000);
    EXPECT_EQ(SharedMusicSamplingRate, c.shared ? rate : SharedRateBefore);
    EXPECT_EQ(static_cast<int32_t>(Word(S2.at[0])), c.s2 ? rate : 24000);
}

INSTANTIATE_TEST_SUITE_P(Rates, TonewrightSamplingRate,
    testing::Values(RateCase {"TheGamesRate", "24000", false, false, false, false},
        RateCase {"Below", "22050", false, true, false, false}, RateCase {"Above", "48000", false, true, true, true},
        RateCase {"AboveWithVellumcrest", "48000", true, true, true, false},
        RateCase {"NegativeCountsAsAbove", "-1", false, true, true, true}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.what; });

TEST_F(TonewrightPatchTest, APatchThatCannotBeAllocatedIsLeftOut)
{
    AddMod("mod", R"(<R ForcedMusicRMSLevel="3" MusicSamplingRate="30000"/>)");
    Load({"Tonewright"});
    int patchesAsked = 0;
    // Patch objects are the requests of 24 bytes. The size test comes first, so other requests do
    // not advance the counter. The third request is T3, and the eleventh, after nine table patches
    // and F1, is F2.
    fk::SetAllocationFilter(
        [&patchesAsked](uint32_t size) { return size == 24 && (++patchesAsked == 3 || patchesAsked == 11); });
    launcher().Start();
    fk::SetAllocationFilter(nullptr);
    std::vector<Site> expected = Join(TableSites(fk::Edition::English), ForcedSites());
    expected.push_back({fk::PatchKind::Value, S1.at[0], 4});
    expected.push_back({fk::PatchKind::Value, S2.at[0], 4});
    // The later position is erased first; erasing T3 first would move F2 from 10 to 9.
    expected.erase(expected.begin() + 10); // F2
    expected.erase(expected.begin() + 2);  // T3
    EXPECT_EQ(Installed(), expected);
    // The display name is still there, so the two failed patches did not keep the start from
    // completing.
    EXPECT_STREQ(fk::FindReporter("Tonewright.zorb")->object->DisplayName, "Tonewright");
}

// Every kind of patch in: at shutdown the owner removes them through the objects' own tables
// (Tonewright's), every byte comes back, and nothing of Tonewright's is left in Forgekit.
TEST_F(TonewrightPatchTest, ShutdownRestoresEveryByteAndFreesEveryPatchThroughItsOwnTable)
{
    AddMod("mod",
        R"(<R ForcedMusicRMSLevel="3" MusicSamplingRate="30000"><Interior Name="Arcade" MusicEventIndex="1"/></R>)");
    Load({"Tonewright"});
    std::vector<Site> all = Join(TableSites(fk::Edition::English), ForcedSites());
    all.push_back({fk::PatchKind::Value, S1.at[0], 4});
    all.push_back({fk::PatchKind::Value, S2.at[0], 4});
    // The game's tables are written before the snapshot, so that the map holds the bytes that
    // shutdown has to bring back.
    testbed::WriteAudioTables(fk::Edition::English);
    std::map<uint32_t, std::vector<uint8_t>> before;
    for (const Site& site : all)
        before[site.site] = Bytes(site.site, site.length);
    // Both counters are read after loading and before the start, so the final comparisons cover
    // exactly what the start allocates and the shutdown frees.
    const size_t mismatched = fk::MismatchedFrees();
    const size_t blocks = fk::LiveBlocksOf("Tonewright.zorb");
    launcher().Start();
    const std::vector<fk::PatchRecord> patches = TonewrightPatches();
    // Nine table patches, four for the forced level and two for the rate make fifteen. The test
    // stops here if the number differs.
    ASSERT_EQ(patches.size(), all.size());
    for (const fk::PatchRecord& patch : patches) {
        // Both the table and its first function have to lie in Tonewright's module, so that a
        // patch is freed by the module that allocated it.
        EXPECT_EQ(platform::ModuleNameAt(patch.object->VirtualTable), "Tonewright.zorb");
        EXPECT_EQ(platform::ModuleNameAt(patch.object->VirtualTable[0]), "Tonewright.zorb");
        EXPECT_EQ(patch.owner, launcher().RecordOf("Tonewright"));
        // Each patch has to change its bytes; otherwise the comparison after shutdown would pass
        // without a restore having happened.
        EXPECT_NE(Bytes(patch.site, patch.length), before[patch.site]) << std::hex << patch.site;
    }
    // More blocks than patches are expected, because Tonewright's own data, such as its interior
    // table, is allocated too.
    EXPECT_GT(fk::LiveBlocksOf("Tonewright.zorb"), blocks + all.size());
    launcher().Shutdown();
    for (const Site& site : all)
        EXPECT_EQ(Bytes(site.site, site.length), before[site.site]) << std::hex << site.site;
    EXPECT_TRUE(fk::Patches().empty());
    EXPECT_EQ(fk::LiveBlocksOf("Tonewright.zorb"), blocks);
    EXPECT_EQ(fk::MismatchedFrees(), mismatched);
}

TEST_F(TonewrightPatchTest, MessageZeroCopiesTheDisplayNameAndReturnsOne)
{
    Load({"Tonewright"});
    // Start returns one result for each started hack, and Tonewright alone gives a single 1.
    // Message 4, which it does not handle, gives 0.
    EXPECT_EQ(launcher().Start(), std::vector<int> {1});
    EXPECT_STREQ(fk::FindReporter("Tonewright.zorb")->object->DisplayName, "Tonewright");
    int unknown = 0;
    EXPECT_EQ(launcher().SendTo("Tonewright", 4, &unknown), 0);
}

} // namespace
