// The testbed's launcher and Forgekit: start order, settings records, the launcher record,
// embedded manifests, the host image and the patch objects.
#include <cstring>
#include <fstream>
#include <sstream>
#include "launcher/embedded_manifest.h"
#include "frame/host.h"
#include "support/testbed_fixture.h"

namespace {

// Opens in binary mode so that no line ending is translated on win32; the byte-for-byte manifest
// comparison depends on it. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LauncherTest : public TestbedTest { };

// The names are given to Load in the opposite order, so the expected order cannot come from merely
// keeping the caller's.
TEST_F(LauncherTest, RequiredHacksStartFirst)
{
    Load({"FrameProbe", "Peerglass"});
    ASSERT_EQ(launcher().Modules().size(), 2u);
    EXPECT_EQ(launcher().Modules()[0].name, "Peerglass");
    EXPECT_EQ(launcher().Modules()[1].name, "FrameProbe");
}

TEST_F(LauncherTest, RecordHoldsTheWideInternalName562BytesIn)
{
    Load({"Peerglass"});
    const unsigned char* record = static_cast<unsigned char*>(launcher().RecordOf("Peerglass"));
    std::wstring name;
    // Steps by the platform's own wide character, two bytes on win32 and four with glibc, and
    // stops only at a zero one. The copy through memcpy matters because 562 is not a multiple of
    // four, so a direct wchar_t read could be misaligned.
    for (size_t at = 562;; at += sizeof(wchar_t)) {
        wchar_t c;
        std::memcpy(&c, record + at, sizeof c);
        if (!c)
            break;
        name += c;
    }
    EXPECT_EQ(name, L"Peerglass");
}

TEST_F(LauncherTest, EveryModuleCarriesItsManifestFileByteForByte)
{
    Load({"Peerglass"});
    const std::string file = ReadFile(std::string(ZORB_MANIFEST_DIR) + "/Peerglass.ini");
    const auto& manifest = launcher().Modules()[0].manifest;
    EXPECT_EQ(manifest.InternalName(), "Peerglass");
    // The count is a literal: adding a setting to the manifest or removing one means changing it
    // here too.
    EXPECT_EQ(manifest.Settings().size(), 33u);
    EXPECT_EQ(testbed::EmbeddedManifest(launcher().Modules()[0].handle, "Peerglass"), file);
}

struct SettingForm {
    const char* setting;
    const char* value;
    std::vector<unsigned char> bytes; // the value 264 bytes into the record
};

class SettingFormTest : public LauncherTest, public ::testing::WithParamInterface<SettingForm> { };

TEST_P(SettingFormTest, ValueLiesInTheRecordInTheFormOfItsKind)
{
    Load({"Peerglass"});
    const SettingForm& form = GetParam();
    // An empty value leaves the setting alone, so the row checks the manifest's default. Otherwise
    // Set has to return an empty string, its sign of success.
    if (*form.value) {
        EXPECT_EQ(launcher().Set("Peerglass", form.setting, form.value), "");
    }
    // Widens character by character, which is enough only for plain ASCII setting names.
    const std::wstring setting(form.setting, form.setting + std::strlen(form.setting));
    auto* record = static_cast<unsigned char*>(GetSetting(L"Peerglass", setting.c_str()));
    ASSERT_NE(record, nullptr);
    // Only as many bytes as the row lists are compared, so each row must give the full width of
    // its kind: four for a number or colour, eight for a double, one for a switch.
    EXPECT_EQ(std::vector<unsigned char>(record + 264, record + 264 + form.bytes.size()), form.bytes);
}

// Values lie low byte first: colour 0x80FF2010 becomes 10 20 FF 80, and 0.25, as a double
// 0x3FD0000000000000, ends in D0 3F. The BackgroundAlpha row without a value therefore expects a
// default of 0.5.
INSTANTIATE_TEST_SUITE_P(Launcher, SettingFormTest,
    ::testing::Values(SettingForm {"BackgroundStyle", "", {2, 0, 0, 0}},
        SettingForm {"BackgroundStyle", "1", {1, 0, 0, 0}},
        SettingForm {"BackgroundColour", "", {0x00, 0x00, 0x00, 0xFF}},
        SettingForm {"ForegroundColour", "0x80FF2010", {0x10, 0x20, 0xFF, 0x80}},
        SettingForm {"BackgroundAlpha", "", {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
        SettingForm {"JointAxisSize", "0.25", {0, 0, 0, 0, 0, 0, 0xD0, 0x3F}}, SettingForm {"IncludeBuiltIn", "", {1}},
        SettingForm {"UseLegacyNames", "1", {1}}));

TEST_F(LauncherTest, UnknownSettingsAndWrongFormsAreRefused)
{
    Load({"Peerglass"});
    EXPECT_THROW(launcher().Set("Peerglass", "NoSuchSetting", "1"), std::invalid_argument);
    EXPECT_THROW(launcher().Set("Nobody", "Level", "1"), std::invalid_argument);
    EXPECT_THROW(launcher().Set("Peerglass", "IncludeBuiltIn", "yes"), std::invalid_argument);
    EXPECT_THROW(launcher().Set("Peerglass", "BackgroundColour", "red"), std::invalid_argument);
    EXPECT_THROW(launcher().Set("Peerglass", "AxisSize", "big"), std::invalid_argument);
    // A number of the right form but an unacceptable value is refused differently: Set returns a
    // non-empty message instead of throwing.
    EXPECT_NE(launcher().Set("Peerglass", "BackgroundAlpha", "2"), "");
    EXPECT_EQ(GetSetting(L"Peerglass", L"NoSuchSetting"), nullptr);
}

TEST_F(LauncherTest, LoadedHacksAreKnownByName)
{
    Load({"Peerglass"});
    // Declaring comes before Set, which throws for a hack it does not know. The declared name then
    // counts as loaded and has setting records, though it was never passed to Load.
    launcher().DeclareHack("Quarrystep");
    launcher().Set("Quarrystep", "JustMenus", "1");
    EXPECT_NE(IsHackLoaded(L"Peerglass"), 0);
    EXPECT_NE(IsHackLoaded(L"Lexicant"), 0);
    EXPECT_NE(IsHackLoaded(L"Quarrystep"), 0);
    EXPECT_EQ(IsHackLoaded(L"Vellumcrest"), 0);
    auto* record = static_cast<unsigned char*>(GetSetting(L"Quarrystep", L"JustMenus"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record[264], 1);
}

TEST_F(LauncherTest, EditionAddressPicksTheRunningEditionsColumn)
{
    // The columns run English, Demo, International, BestSeller. A zero is handed back as it
    // stands, as the Demo case shows.
    const host::EditionRow row {0x42F4D3, 0, 0x42F753, 0x42F353};
    const std::pair<fk::Edition, uint32_t> cases[] = {{fk::Edition::English, 0x42F4D3}, {fk::Edition::Demo, 0},
        {fk::Edition::International, 0x42F753}, {fk::Edition::BestSeller, 0x42F353}};
    for (const auto& [edition, address] : cases) {
        fk::SetEdition(edition);
        EXPECT_EQ(host::Resolve(row), address);
    }
    fk::SetEdition(fk::Edition::Demo);
    // CurrentEdition has a numbering of its own: Demo is 3 here, though its address is second in
    // the row.
    EXPECT_EQ(CurrentEdition, 3);
}

// Fills eight bytes at Site with 0x10 to 0x17, all different, so a test can tell a patched byte
// from an untouched or restored one.
class PatchObjectTest : public TestbedTest {
protected:
    static constexpr uint32_t Site = 0x4C1C70;
    uint8_t* bytes = static_cast<uint8_t*>(host::Ptr(Site));
    // Only its address is used, as the identity under which patches are made and undone.
    int owner = 0;
    CHackHack patch {};

    void SetUp() override
    {
        TestbedTest::SetUp();
        // A fatal failure here returns before the bytes are written, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(fk::HostImageMapped());
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<uint8_t>(0x10 + i);
    }

    void ExpectOriginal()
    {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(bytes[i], 0x10 + i) << i;
    }
};

TEST_F(PatchObjectTest, JumpWritesARelativeJumpAndNopsTheRest)
{
    // The distance counts from the end of the five-byte jump: 0x4C1D00 - 0x4C1C75 = 0x8B. Length 7
    // leaves two bytes for NOPs, and the eighth keeps its 0x17.
    CHackJumpHackConstruct(&patch, &owner, Site, 0x4C1D00, 7);
    const uint8_t expected[] = {0xE9, 0x8B, 0x00, 0x00, 0x00, 0x90, 0x90, 0x17};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof expected), 0);
    ASSERT_EQ(fk::Patches().size(), 1u);
    EXPECT_EQ(fk::Patches()[0].kind, fk::PatchKind::Jump);
    CHackJumpHackDestruct(&patch);
    ExpectOriginal();
    EXPECT_TRUE(fk::Patches().empty());
}

TEST_F(PatchObjectTest, NopAndReturnPatches)
{
    CHackNOPHackConstruct(&patch, &owner, Site, 4, 0);
    EXPECT_EQ(bytes[0], 0x90);
    EXPECT_EQ(bytes[3], 0x90);
    EXPECT_EQ(bytes[4], 0x14);
    CHackNOPHackDestruct(&patch);
    ExpectOriginal();
    // C2 is a return followed by a 16-bit count of argument bytes to drop, here zero, so the patch
    // takes exactly three bytes.
    CHackReturnHackConstruct(&patch, &owner, Site, 3, 0);
    EXPECT_EQ(bytes[0], 0xC2);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x13);
    CHackReturnHackDestruct(&patch);
    ExpectOriginal();
}

TEST_F(PatchObjectTest, OwnerUndoesThroughTheObjectsOwnTable)
{
    // The object comes from the game's allocator because undoing by owner also frees it. The live
    // count is taken after this allocation, so one block fewer at the end proves the release.
    auto* object = static_cast<CHackHack*>(SupportNew(sizeof(CHackHack)));
    const size_t live = fk::LiveBlocks();
    // Constructed before the write below, while the site still holds the original bytes that the
    // undo must bring back.
    CHackHackConstruct(object, &owner, Site, 4);
    uint32_t old = 0;
    ASSERT_TRUE(UnprotectMemory(Site, 4, &old));
    const uint32_t value = 0xBB80;
    std::memcpy(bytes, &value, 4);
    ASSERT_TRUE(RestoreMemoryProtection(Site, 4, old));
    EXPECT_EQ(fk::Patches()[0].kind, fk::PatchKind::Value);
    fk::UndoPatches(&owner);
    ExpectOriginal();
    EXPECT_EQ(fk::LiveBlocks(), live - 1);
}

TEST(ForgekitMemory, BlocksAreCountedUntilFreedAndKindsAreChecked)
{
    const size_t live = fk::LiveBlocks();
    const size_t mismatched = fk::MismatchedFrees();
    void* single = SupportNew(24);
    void* array = SupportNewArray(100);
    EXPECT_EQ(fk::LiveBlocks(), live + 2);
    SupportDelete(single);
    // Frees an array block with the single form: the block still leaves the live count, but the
    // mismatch count rises by one.
    SupportDelete(array);
    EXPECT_EQ(fk::LiveBlocks(), live);
    EXPECT_EQ(fk::MismatchedFrees(), mismatched + 1);
    // The filter returns true for a size to refuse, and SupportNew then gives null. It is removed
    // afterwards so that later allocations are not refused.
    fk::SetAllocationFilter([](uint32_t size) { return size == 24; });
    EXPECT_EQ(SupportNew(24), nullptr);
    fk::SetAllocationFilter(nullptr);
}

} // namespace

namespace {

// Like every host object, a font carries host-style type information before its table.
TEST(HostFonts, CarryTheirClassNameBeforeTheirTable)
{
    void* font = fk::CreateHostFont("Tt2001m__14", 14.0f);
    void** table = *static_cast<void***>(font);
    // Follows the 32-bit Visual C++ layout: the slot before the table points to a locator, whose
    // field at byte 12 points to the type descriptor. The decorated name starts 8 bytes into that.
    const auto* locator = static_cast<const uint8_t*>(table[-1]);
    const auto* type = host::Read<const char*>(locator, 12);
    EXPECT_STREQ(type + 8, ".?AVFont@@");
    EXPECT_EQ(AsFont(font), font);
}

} // namespace
