/*
 * Checks the .ini manifests of four modules against tables written out here, and the manifest
 * parser against short inline texts. The parameterised tests take one ModuleCase at a time:
 * ReadManifest loads the raw bytes, ExpectedManifest expands the case's tables into a flat list of
 * sections, and the two are compared in order. Byte format and commented-out lines are checked on
 * the raw text, because parsing drops them. Changing a manifest therefore means changing its
 * tables here too, in the same order. The last tests need no module file and pin down duplicates,
 * line endings and errors.
 */
#include "launcher/manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using testbed::Manifest;
using testbed::ManifestSection;
using testbed::SettingDecl;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Entries are a vector of pairs and not a map because keys such as RequiredHack and Option repeat,
// and their order is part of what is compared.
struct ExpectedSection {
    std::string name;
    Entries entries;
};

// One row of a module's settings table; empty texts mean the key is absent.
struct SettingRow {
    // The tables fill these fields by position, and neighbouring strings can be swapped without a
    // compile error. A row may stop early, as the AxisSize one does after its default; the rest
    // then stay empty or false.
    std::string page {}, group {}, name {}, title {}, type {}, defaultValue {};
    std::vector<std::string> options {};
    std::string min {}, max {};
    // True stands for the line Integer=1; false means that the key is absent, not that it is 0.
    bool integer = false;
    bool condition = false; // followed by a condition on IncludeBuiltIn = 1
};

// ZORB_MANIFEST_DIR has to be defined by the build. A missing file throws, so the running test
// fails with the path in its message.
std::string ReadManifest(const std::string& module)
{
    const std::string path = std::string(ZORB_MANIFEST_DIR) + "/" + module + ".ini";
    // Binary mode keeps each CR LF pair as it is on disk. Text mode on Windows would turn it into
    // a bare LF, and both the byte test and SplitCrlf depend on the CR.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Only a full CR LF ends a line; a lone LF stays inside its line. The text after the last break is
// always added, so "a\r\n" gives "a" and "", and an empty text gives one empty line.
std::vector<std::string> SplitCrlf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The tables below copy this while they are initialised, which happens in order of definition
// within the file, so it has to stay above them.
const Entries kSupportsAll = {
    {"SupportsEnglish", "1"}, {"SupportsDemo", "1"}, {"SupportsInternational", "1"}, {"SupportsBestSellerSeries", "1"}};

// Takes the head by value, so the shared tables passed as the tail, such as kSupportsAll, are
// never altered.
Entries Join(Entries head, const Entries& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The two SupportingHack entries are expected in the section but not from RequiredHacks(), whose
// list in kModules holds just Lexicant and Waylore.
const Entries kPeerglassMisc
    = Join(Join({{"InternalName", "Peerglass"}, {"Title", "Peerglass"},
                    {"Description",
                        "Shows a developer overlay of live game read-outs; the T and R keys cycle through "
                        "the overlay's text pages."},
                    {"Category", "Test Mods"}, {"Mod", "1"}, {"Developer", "1"}},
               kSupportsAll),
        {{"RequiredLauncher", "1.18"}, {"RequiredHack", "Lexicant"}, {"RequiredHack", "Waylore"},
            {"SupportingHack", "Scriptwell"}, {"SupportingHack", "Framegrab"}});

// There is no Description entry because the manifest has that line commented out; kModules lists
// it under the comments. The same holds for Briskgate.
const Entries kTonewrightMisc = Join(Join({{"InternalName", "Tonewright"}, {"Title", "Tonewright"},
                                              {"Category", "Mod Features"}, {"ResourceRequire", "1"}},
                                         kSupportsAll),
    {{"RequiredLauncher", "1.18"}, {"RequiredLicense", "TinyXML"}, {"RequiredFile", "Tonewright.xml"}});

const Entries kLanewardMisc
    = Join(Join({{"InternalName", "Laneward"}, {"Title", "Laneward"},
                    {"Description",
                        "Allows mods to prevent traffic cars from snapping to the ground and to specify the "
                        "tolerance used when preventing U turns at intersections."},
                    {"Category", "Mod Features"}, {"ResourceRequire", "1"}},
               kSupportsAll),
        {{"RequiredLauncher", "1.18"}, {"RequiredHack", "Waylore"}, {"RequiredLicense", "TinyXML"},
            {"RequiredFile", "Laneward.xml"}});

const Entries kBriskgateMisc
    = Join(Join({{"InternalName", "Briskgate"}, {"Title", "Briskgate"}, {"Mod", "1"}, {"Setting", "1"}}, kSupportsAll),
        {{"RequiredLauncher", "1.18"}});

// Shared by every module: ExpectedManifest puts it last in each list.
const Entries kAuthor = {{"Name", "Zorb Tools"}, {"Website", "https://zorbtools.example.org/"}};

const std::vector<std::string> kStyles = {"None", "Drop Shadow", "Rectangle"};

// Rows stand in file order, since the tests match them to the parsed settings by index. The rows
// ending in true are the ones that a SettingCondition section follows.
const std::vector<SettingRow> kPeerglassSettings = {
    {"Style", "", "BackgroundStyle", "HUD Background", "MultipleChoice", "2", kStyles},
    {"Style", "", "WorldBackgroundStyle", "World Background", "MultipleChoice", "2", kStyles},
    {"Style", "", "JointsBackgroundStyle", "Joints Background", "MultipleChoice", "1", kStyles},
    {"Style", "", "AxisSize", "Axis Size", "Number", "1"},
    {"Style", "", "JointAxisSize", "Joint Axis Size", "Number", "0.1"},
    {"Style", "", "ForegroundColour", "Foreground Colour", "Colour", "0xFFFFFFFF"},
    {"Style", "", "BackgroundColour", "Background Colour", "Colour", "0xFF000000"},
    {"Style", "", "BackgroundAlpha", "Background Rectangle Opacity", "Number", "0.5", {}, "0", "1"},
    {"Pages", "", "IncludeBuiltIn", "Built-in", "TickBox", "1"},
    {"Pages", "Built-in", "IncludeModeMiscellaneous", "Miscellaneous", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModePosition", "Position", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeTree", "Tree", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeRegions", "Regions", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeStateAndActions", "State and Actions", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeCars", "Cars", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeCharacterJoints", "Character Joints", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeCarJoints", "Car Joints", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeCams", "Cams", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeCamTarget", "Cam Target", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeMissions", "Missions", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeMission", "Mission", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeTraffic", "Traffic", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeIntersect", "Intersect", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeDynaPhys", "Dyna Phys", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeStaticPhys", "Static Phys", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeRootTreeNodeAndAnimatedIcons", "Root Tree Node and Animated Icons", "TickBox",
        "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeTriggers", "Triggers", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeRoadSegments", "Road Segments", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeModeMusic", "Music", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeCarMatrix", "Car Matrix", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "Built-in", "IncludeMemory", "Memory", "TickBox", "1", {}, "", "", false, true},
    {"Pages", "", "IncludeHacks", "Other Hacks", "TickBox", "1"},
    {"Advanced", "", "UseLegacyNames", "Use Legacy Names", "TickBox", "0"},
};

// Mission has an upper bound but no lower one, which covers a Min key that is absent while Max is
// present.
const std::vector<SettingRow> kBriskgateSettings = {
    {"", "", "Level", "Level", "Number", "1", {}, "1", "7", true},
    {"", "", "Mission", "Mission", "Number", "0", {}, "", "7", true},
};

// A setting's keys in the order every manifest writes them.
ExpectedSection SettingSection(const SettingRow& row)
{
    // For Briskgate's Level row this gives Name, Title, Type, Default, Min=1, Max=7 and Integer=1,
    // with no Page, Group or Option.
    ExpectedSection section {"Setting", {}};
    Entries& e = section.entries;
    if (!row.page.empty())
        e.emplace_back("Page", row.page);
    if (!row.group.empty())
        e.emplace_back("Group", row.group);
    e.emplace_back("Name", row.name);
    e.emplace_back("Title", row.title);
    e.emplace_back("Type", row.type);
    // Each option becomes an entry of its own under the same key, so the three styles give three
    // Option entries in a row.
    for (const std::string& option : row.options)
        e.emplace_back("Option", option);
    // Written without a test for empty text, as are name, title and type: a row that left one out
    // would expect a key with an empty value.
    e.emplace_back("Default", row.defaultValue);
    if (!row.min.empty())
        e.emplace_back("Min", row.min);
    if (!row.max.empty())
        e.emplace_back("Max", row.max);
    if (row.integer)
        e.emplace_back("Integer", "1");
    return section;
}

// Peerglass has 33 rows, 22 of them with a condition, so its list is 1 + 33 + 22 + 1 = 57
// sections. A module without settings gets two, Miscellaneous and Author.
std::vector<ExpectedSection> ExpectedManifest(const Entries& misc, const std::vector<SettingRow>& settings)
{
    std::vector<ExpectedSection> sections = {{"Miscellaneous", misc}};
    for (const SettingRow& row : settings) {
        sections.push_back(SettingSection(row));
        if (!row.condition)
            continue;
        // The condition comes directly after its own setting and names it again, so a condition
        // moved or attached to another setting fails the comparison.
        sections.push_back({"SettingCondition",
            {{"Setting", row.name}, {"Type", "Setting"}, {"ConditionSetting", "IncludeBuiltIn"}, {"Value", "1"}}});
    }
    sections.push_back({"Author", kAuthor});
    return sections;
}

// The tables are held by pointer, so copying a case for the test parameter does not copy them.
// They have static storage and outlive the tests.
struct ModuleCase {
    std::string module;
    const Entries* misc;
    const std::vector<SettingRow>* settings;
    // Only the RequiredHack values, in file order.
    std::vector<std::string> requiredHacks;
    std::vector<std::string> comments; // commented-out lines in file order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModuleCase. Failures then show the module's name as the parameter.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
    *os << c.module;
}

// Modules without settings point here, so the tests can dereference the pointer without a null
// check.
const std::vector<SettingRow> kNoSettings;

// The module text serves as the file name's stem, the expected InternalName and the test name's
// suffix. It must therefore be unique and hold only characters valid in a test name.
const std::vector<ModuleCase> kModules = {
    {"Peerglass", &kPeerglassMisc, &kPeerglassSettings, {"Lexicant", "Waylore"},
        {";SettingsHeight=200", ";[Setting]", ";Page=Pages", ";Name=IncludeMods", ";Title=Mods", ";Type=TickBox",
            ";Default=1"}},
    {"Tonewright", &kTonewrightMisc, &kNoSettings, {}, {";Description=TODO"}},
    {"Laneward", &kLanewardMisc, &kNoSettings, {"Waylore"}, {}},
    {"Briskgate", &kBriskgateMisc, &kBriskgateSettings, {}, {";Description=TODO"}},
};

class ManifestFile : public testing::TestWithParam<ModuleCase> { };

TEST_P(ManifestFile, BytesAreCrlfAsciiWithoutBomOrFinalLineBreak)
{
    const std::string bytes = ReadManifest(GetParam().module);
    ASSERT_FALSE(bytes.empty());
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
    // This has to be fatal: with '[' in front, the loop never meets an LF at index 0, where
    // looking at the byte before it would run off the string.
    ASSERT_EQ(bytes.front(), '[');
    EXPECT_NE(bytes.back(), '\n');
    EXPECT_NE(bytes.back(), '\r');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; the cast gives a value from 0 to 255 to hold against the
        // limits.
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        ASSERT_LT(byte, 0x80u) << "non-ASCII byte at " << i;
        if (byte == '\r') {
            // For a CR in last place the index equals size(), where std::string yields a null
            // character, so the check fails without reading out of bounds.
            ASSERT_EQ(bytes[i + 1], '\n') << "lone CR at " << i;
        } else if (byte == '\n') {
            ASSERT_EQ(bytes[i - 1], '\r') << "lone LF at " << i;
        } else {
            // Tabs are refused as well, being 0x09.
            ASSERT_GE(byte, 0x20u) << "control byte at " << i;
        }
    }
}

TEST_P(ManifestFile, ParsesToTheModuleTables)
{
    const ModuleCase& c = GetParam();
    const Manifest manifest = Manifest::Parse(ReadManifest(c.module));
    const std::vector<ExpectedSection> expected = ExpectedManifest(*c.misc, *c.settings);
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(manifest.sections.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("section " + std::to_string(i));
        const ManifestSection& actual = manifest.sections[i];
        EXPECT_EQ(actual.name, expected[i].name);
        // Rebuilt as pairs so that one comparison covers keys, values, order and repeats.
        Entries entries;
        for (const auto& entry : actual.entries)
            entries.emplace_back(entry.key, entry.value);
        EXPECT_EQ(entries, expected[i].entries);
    }
    EXPECT_EQ(manifest.InternalName(), c.module);
    EXPECT_EQ(manifest.RequiredHacks(), c.requiredHacks);
}

// The equal counts also show that SettingCondition sections do not become settings: Peerglass must
// give 33, not 55.
TEST_P(ManifestFile, SettingsDeclareTheTableRows)
{
    const ModuleCase& c = GetParam();
    const std::vector<SettingDecl> settings = Manifest::Parse(ReadManifest(c.module)).Settings();
    ASSERT_EQ(settings.size(), c.settings->size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const SettingRow& row = (*c.settings)[i];
        const SettingDecl& decl = settings[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decl.page, row.page);
        EXPECT_EQ(decl.group, row.group);
        EXPECT_EQ(decl.name, row.name);
        EXPECT_EQ(decl.title, row.title);
        EXPECT_EQ(decl.type, row.type);
        EXPECT_EQ(decl.options, row.options);
        EXPECT_EQ(decl.defaultValue, row.defaultValue);
        // An absent bound is expected as an empty optional, which differs from a bound of zero:
        // BackgroundAlpha's "0" must arrive as 0.0.
        EXPECT_EQ(decl.min, row.min.empty() ? std::optional<double>() : std::stod(row.min));
        EXPECT_EQ(decl.max, row.max.empty() ? std::optional<double>() : std::stod(row.max));
        EXPECT_EQ(decl.integer, row.integer);
    }
}

// Works on the raw lines, and counts a line only if the semicolon is its first character.
TEST_P(ManifestFile, CommentedOutLinesAreKept)
{
    std::vector<std::string> comments;
    for (const std::string& line : SplitCrlf(ReadManifest(GetParam().module))) {
        if (!line.empty() && line.front() == ';')
            comments.push_back(line);
    }
    EXPECT_EQ(comments, GetParam().comments);
}

// Names each instance after its module, where the default would be an index.
INSTANTIATE_TEST_SUITE_P(Modules, ManifestFile, testing::ValuesIn(kModules),
    [](const testing::TestParamInfo<ModuleCase>& info) { return info.param.module; });

// The whole run of 15 lines is compared, blank ones included, so the commented block can neither
// move nor lose a line.
TEST(PeerglassManifest, IncludeModsIsCommentedOutBetweenIncludeHacksAndUseLegacyNames)
{
    const std::vector<std::string> lines = SplitCrlf(ReadManifest("Peerglass"));
    const std::vector<std::string> expected = {"Name=IncludeHacks", "Title=Other Hacks", "Type=TickBox", "Default=1",
        "", ";[Setting]", ";Page=Pages", ";Name=IncludeMods", ";Title=Mods", ";Type=TickBox", ";Default=1", "",
        "[Setting]", "Page=Advanced", "Name=UseLegacyNames"};
    const auto start = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_NE(start, lines.end());
    // Checked first because building the range below past the end of the lines would be undefined
    // behaviour.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - start), expected.size());
    EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
}

TEST(ManifestParse, KeepsEntriesInOrderAndSplitsAtTheFirstEquals)
{
    // The first Author section ends its lines with a bare LF and the rest with CR LF, so both
    // endings must be accepted within one text.
    const Manifest manifest = Manifest::Parse(";leading comment\r\n"
                                              "[Miscellaneous]\r\n"
                                              "InternalName=Sample\r\n"
                                              "RequiredHack=Waylore\r\n"
                                              ";RequiredHack=Commented\r\n"
                                              "RequiredHack=Lexicant\r\n"
                                              "Empty=\r\n"
                                              "\r\n"
                                              "[Author]\n"
                                              "Website=https://example.org/?a=b=c\n"
                                              "[Author]\r\n"
                                              "Name=Second\r\n");
    ASSERT_EQ(manifest.sections.size(), 3u);
    const ManifestSection& misc = manifest.sections[0];
    EXPECT_EQ(misc.name, "Miscellaneous");
    // InternalName, two RequiredHack entries and Empty: the commented line adds nothing, while a
    // key with no value still counts.
    ASSERT_EQ(misc.entries.size(), 4u);
    EXPECT_EQ(misc.entries[3].key, "Empty");
    EXPECT_EQ(misc.entries[3].value, "");
    EXPECT_EQ(misc.All("RequiredHack"), (std::vector<std::string> {"Waylore", "Lexicant"}));
    ASSERT_NE(misc.Find("RequiredHack"), nullptr);
    // For a repeated key Find gives the first value, and All gives every one in order.
    EXPECT_EQ(*misc.Find("RequiredHack"), "Waylore");
    EXPECT_EQ(misc.Find("Title"), nullptr);
    EXPECT_TRUE(misc.All("Title").empty());
    EXPECT_EQ(manifest.InternalName(), "Sample");
    EXPECT_EQ(manifest.RequiredHacks(), (std::vector<std::string> {"Waylore", "Lexicant"}));
    const ManifestSection* author = manifest.Section("Author");
    // Compares addresses: of two sections with the same name the first is returned, as a pointer
    // into the manifest's own list and not to a copy.
    ASSERT_EQ(author, &manifest.sections[1]);
    ASSERT_NE(author->Find("Website"), nullptr);
    EXPECT_EQ(*author->Find("Website"), "https://example.org/?a=b=c");
    EXPECT_EQ(manifest.Section("Setting"), nullptr);
    EXPECT_TRUE(manifest.Settings().empty());
}

TEST(ManifestParse, MalformedLinesThrowWithTheirLineNumber)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[Miscellaneous]\r\nInternalName=X\r\nno equals sign", "line 3: "},
        {"InternalName=X\r\n[Miscellaneous]", "line 1: "},
        {"[Miscellaneous\r\nInternalName=X", "line 1: "},
        {"[]", "line 1: "},
        {"[Miscellaneous]\n\n=value", "line 3: "},
        {"[Miscellaneous]\r\n [Author]", "line 2: "},
    };
    for (const auto& [text, prefix] : cases) {
        SCOPED_TRACE(text);
        try {
            Manifest::Parse(text);
            // Reached only if Parse returns. An exception of a type other than runtime_error
            // leaves the test body and fails the test too.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0u) << error.what();
        }
    }
}

TEST(ManifestParse, MissingInternalNameAndNonNumericBoundsThrow)
{
    // Here the section exists without the key; in the next line the section itself is missing.
    EXPECT_THROW(Manifest::Parse("[Miscellaneous]\r\nTitle=X").InternalName(), std::runtime_error);
    EXPECT_THROW(Manifest::Parse("[Author]\r\nName=X").InternalName(), std::runtime_error);
    EXPECT_THROW(Manifest::Parse("[Setting]\r\nName=X\r\nMin=low").Settings(), std::runtime_error);
    // A number followed by other text must be refused, so reading just the leading 7 is not
    // enough.
    EXPECT_THROW(Manifest::Parse("[Setting]\r\nName=X\r\nMax=7a").Settings(), std::runtime_error);
}

} // namespace
