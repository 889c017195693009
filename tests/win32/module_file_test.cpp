// The .zorb files as the launcher finds them on disk: their export, import and resource
// tables, read back from the files.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <windows.h>
#include <gtest/gtest.h>
#include "support/built_modules.h"
#include "pe_file.h"

namespace {

// Windows' predefined resource types, which a resource table stores as numbers. The modules' own
// type, DATA, is stored as text.
constexpr uint32_t RtIcon = 3;
constexpr uint32_t RtGroupIcon = 14;
constexpr uint32_t RtVersion = 16;
constexpr uint32_t RtManifest = 24;
// Primary language 9, English, with sublanguage 3, Australia: 3 * 1024 + 9.
constexpr uint32_t EnglishAustralia = 3081;

std::string ReadFile(const std::string& path)
{
    // Binary mode matters on Windows: text mode would turn CR LF into LF, and the byte-for-byte
    // comparison with the embedded manifest would fail. A file that cannot be opened gives an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

pe::File ModuleFile(const std::string& name)
{
    return pe::File::Read(std::string(ZORB_PLUGIN_DIR) + "/" + name + ".zorb");
}

std::vector<pe::Resource> OfType(const std::vector<pe::Resource>& resources, uint32_t type)
{
    std::vector<pe::Resource> found;
    std::copy_if(resources.begin(), resources.end(), std::back_inserter(found), [type](const pe::Resource& r) {
        // The empty text restricts the match to types stored as numbers. The result keeps the
        // order of the resource table.
        return r.type == pe::ResourceKey {type, ""};
    });
    return found;
}

uint16_t U16(const std::string& bytes, size_t at)
{
    // Low byte first: 01 02 gives 0x0201. The casts to uint8_t are needed because char may be
    // signed, and a byte from 0x80 up would then fill the higher bits with ones. The caller has to
    // make sure that both bytes exist.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t U32(const std::string& bytes, size_t at)
{
    // The upper half is widened to unsigned before the shift; as a plain int, a half from 0x8000
    // up would not fit.
    return U16(bytes, at) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

// For the PNG fields, which are stored high byte first: 00 00 01 00 gives 256.
uint32_t U32BigEndian(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

class ModuleFileTest : public ::testing::TestWithParam<BuiltModule> { };

// HackEntryPoint is a module's one named export, but for Peerglass's page-text writers after
// its ordinals 2 to 19.
TEST_P(ModuleFileTest, HackEntryPointIsTheOnlyNamedExportButForPeerglassTextWriters)
{
    // Ordinal and name are compared as pairs and in order, so a moved ordinal fails as well as an
    // added or missing export.
    std::vector<std::pair<uint32_t, std::string>> exports;
    for (const pe::Export& e : ModuleFile(GetParam().name).Exports())
        exports.emplace_back(e.ordinal, e.name);
    std::vector<std::pair<uint32_t, std::string>> expected {{1, "HackEntryPoint"}};
    if (GetParam().name == "Peerglass") {
        for (uint32_t ordinal = 2; ordinal <= 19; ++ordinal)
            expected.emplace_back(ordinal, "");
        const char* const writers[]
            = {"PageTextWriteWide", "PageTextWriteNarrow", "PageTextWriteSigned", "PageTextWriteUnsigned",
                "PageTextWriteFloat", "PageTextWriteDouble", "PageTextWriteFixed", "PageTextWriteLineBreak"};
        // The ordinal follows from the list's length: 19 entries stand before the first writer,
        // which gets 20, and the eighth gets 27.
        for (const char* writer : writers)
            expected.emplace_back(static_cast<uint32_t>(expected.size() + 1), writer);
    }
    EXPECT_EQ(exports, expected);
}

TEST_P(ModuleFileTest, ResourcesAreTheManifestTheIconAndTheApplicationManifest)
{
    const std::vector<pe::Resource> resources = ModuleFile(GetParam().name).Resources();
    // A multiset, because the eleven icon images share type 3 and each has to be counted.
    std::multiset<std::string> kinds;
    for (const pe::Resource& r : resources)
        kinds.insert(r.type.text.empty() ? std::to_string(r.type.id) : r.type.text);
    EXPECT_EQ(kinds,
        (std::multiset<std::string> {"DATA", "14", "24", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3"}));
    EXPECT_TRUE(OfType(resources, RtVersion).empty());

    const pe::Resource& manifest = *std::find_if(
        resources.begin(), resources.end(), [](const pe::Resource& r) { return r.type.text == "DATA"; });
    EXPECT_EQ(manifest.name.text, "META.INI");
    EXPECT_EQ(manifest.language, EnglishAustralia);
    // The embedded manifest has to be the source file unchanged, line ends included.
    EXPECT_EQ(manifest.data, ReadFile(GetParam().manifest));

    const std::vector<pe::Resource> application = OfType(resources, RtManifest);
    ASSERT_EQ(application.size(), 1u);
    // Windows looks for a DLL's own manifest under ID 2; ID 1 is the one for a program.
    EXPECT_EQ(application[0].name.id, 2u);
    EXPECT_NE(
        application[0].data.find("<requestedExecutionLevel level='asInvoker' uiAccess='false' />"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this is a test for the beginning
    // of the text.
    EXPECT_EQ(application[0].data.rfind("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>", 0), 0u);

    const std::vector<pe::Resource> group = OfType(resources, RtGroupIcon);
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].name.id, 101u);
}

// The icon group: 64, 48, 32, 24 and 16 pixels at 8 bits, the same at 32 bits, then the
// 256-pixel PNG; each entry names an icon image of the size and depth it states.
TEST_P(ModuleFileTest, IconGroupHoldsTheElevenImages)
{
    const std::vector<pe::Resource> resources = ModuleFile(GetParam().name).Resources();
    // With no group in the module, at() throws and the test fails here instead of reading past an
    // empty vector.
    const std::string group = OfType(resources, RtGroupIcon).at(0).data;
    // The group starts with three 16-bit words: a reserved one, the type, which is 1 for icons,
    // and the number of entries.
    ASSERT_EQ(U16(group, 2), 1u);
    ASSERT_EQ(U16(group, 4), 11u);
    const std::pair<uint32_t, uint32_t> expected[]
        = {{64, 8}, {48, 8}, {32, 8}, {24, 8}, {16, 8}, {64, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}, {256, 32}};
    const std::vector<pe::Resource> images = OfType(resources, RtIcon);
    for (size_t i = 0; i < 11; ++i) {
        // Entries of 14 bytes follow the 6-byte header, so the last of the eleven starts at 6 +
        // 140 = 146. Within an entry the width is at 0, the bit depth at 6, the image's length in
        // bytes at 8 and its resource ID at 12.
        const size_t entry = 6 + 14 * i;
        // The width has a single byte, in which 256 does not fit; 0 stands for it.
        const uint32_t size = static_cast<uint8_t>(group[entry]) ? static_cast<uint8_t>(group[entry]) : 256;
        EXPECT_EQ(std::make_pair(size, static_cast<uint32_t>(U16(group, entry + 6))), expected[i]) << i;
        const uint16_t id = U16(group, entry + 12);
        // The entry refers to its image by resource ID, not by position, so the image has to be
        // searched for.
        auto image
            = std::find_if(images.begin(), images.end(), [id](const pe::Resource& r) { return r.name.id == id; });
        // An ASSERT, since the iterator is dereferenced from here on.
        ASSERT_NE(image, images.end()) << i;
        EXPECT_EQ(image->data.size(), U32(group, entry + 8)) << i;
        if (size == 256) {
            // A PNG opens with eight signature bytes, then the first chunk's length and its name
            // at 12; IHDR's width and height follow at 16 and 20. It has no bitmap header, so the
            // checks after this block are skipped.
            EXPECT_EQ(image->data.substr(0, 8), "\x89PNG\r\n\x1a\n");
            EXPECT_EQ(image->data.substr(12, 4), "IHDR");
            EXPECT_EQ(U32BigEndian(image->data, 16), 256u);
            EXPECT_EQ(U32BigEndian(image->data, 20), 256u);
            continue;
        }
        EXPECT_EQ(U32(image->data, 0), 40u) << i;      // BITMAPINFOHEADER
        EXPECT_EQ(U32(image->data, 4), size) << i;     // width
        EXPECT_EQ(U32(image->data, 8), 2 * size) << i; // colour image and mask
        // The bitmap's own bit depth has to agree with the one its group entry states.
        EXPECT_EQ(U16(image->data, 14), expected[i].second) << i;
    }
}

// Forgekit and the siblings are bound by ordinal; anything else comes with Windows, so no
// run-time library has to lie beside the module.
TEST_P(ModuleFileTest, ImportsAreByOrdinalOrFromWindows)
{
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::set<std::string> byOrdinal {"Forgekit.dll", "Lexicant.zorb", "Waylore.zorb"};
    for (const pe::Import& import : ModuleFile(GetParam().name).Imports()) {
        if (byOrdinal.count(import.file)) {
            // An import by ordinal carries no name, so an empty name is the sign of it.
            for (const pe::ImportedFunction& f : import.functions)
                EXPECT_TRUE(f.name.empty()) << import.file << " " << f.name;
            continue;
        }
        // Other .zorb files are not part of Windows, so they are not looked for in its folder. The
        // length is checked first because size() - 5 is unsigned and would wrap for a shorter
        // name.
        if (import.file.size() > 5 && import.file.substr(import.file.size() - 5) == ".zorb")
            continue;
        // Each char is widened on its own, which is right for plain ASCII file names.
        const std::wstring path
            = std::wstring(system, length) + L"\\" + std::wstring(import.file.begin(), import.file.end());
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << import.file;
    }
}

// Every ordinal a module binds in Forgekit.dll is one that Forgekit.dll exports.
TEST_P(ModuleFileTest, ForgekitExportsEveryOrdinalTheModuleImports)
{
    std::set<uint32_t> exported;
    char forgekit[MAX_PATH];
    // Asks for the path of the Forgekit.dll that this process uses. GetModuleHandleW only finds a
    // module that is already loaded and does not load one.
    const DWORD length = GetModuleFileNameA(GetModuleHandleW(L"Forgekit.dll"), forgekit, MAX_PATH);
    for (const pe::Export& e : pe::File::Read(std::string(forgekit, length)).Exports())
        exported.insert(e.ordinal);
    size_t bound = 0;
    for (const pe::Import& import : ModuleFile(GetParam().name).Imports()) {
        if (import.file != "Forgekit.dll")
            continue;
        for (const pe::ImportedFunction& f : import.functions) {
            EXPECT_EQ(exported.count(f.ordinal), 1u) << f.ordinal;
            ++bound;
        }
    }
    // Without this the test would pass for a module in which no import from Forgekit.dll was
    // found, as the loop would have checked nothing.
    EXPECT_GT(bound, 0u);
}

// The module's name becomes the test's suffix, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Built, ModuleFileTest, ::testing::ValuesIn(BuiltModules()), [](const auto& info) { return info.param.name; });

TEST(ModuleFiles, EveryModuleCarriesTheSameIcon)
{
    std::vector<std::string> icons;
    for (const BuiltModule& module : BuiltModules()) {
        std::string icon;
        // Images and group are joined in table order, so the same images in another order count as
        // a different icon.
        for (const pe::Resource& r : ModuleFile(module.name).Resources())
            if (r.type == pe::ResourceKey {RtIcon, ""} || r.type == pe::ResourceKey {RtGroupIcon, ""})
                icon += r.data;
        icons.push_back(icon);
    }
    // With a single module the comparison would hold by itself. The next check does the same for
    // modules without icons, whose empty strings would all agree.
    ASSERT_GE(icons.size(), 2u);
    EXPECT_FALSE(icons[0].empty());
    for (const std::string& icon : icons)
        EXPECT_EQ(icon, icons[0]);
}

// Corelink and Scriptwell are optional: no module imports them, Peerglass binds them by ordinal
// when it first needs them, and they export those ordinals alone.
TEST(ModuleFiles, NoModuleImportsTheScriptSiblings)
{
    for (const BuiltModule& module : BuiltModules())
        for (const pe::Import& import : ModuleFile(module.name).Imports())
            EXPECT_TRUE(import.file != "Corelink.zorb" && import.file != "Scriptwell.zorb") << module.name;
}

TEST(ModuleFiles, TheScriptSiblingsExportTheirOrdinalsWithoutNames)
{
    const std::pair<const char*, std::set<uint32_t>> siblings[] = {
        {"Corelink", {4, 23, 51, 58, 111, 115, 131, 138}},
        {"Scriptwell", {19, 28}},
    };
    for (const auto& [name, ordinals] : siblings) {
        std::set<uint32_t> unnamed;
        // Named exports are left out of the comparison. Among the unnamed ones, a missing ordinal
        // fails it as much as an extra one.
        for (const pe::Export& e : ModuleFile(name).Exports())
            if (e.name.empty())
                unnamed.insert(e.ordinal);
        EXPECT_EQ(unnamed, ordinals) << name;
    }
}

} // namespace
