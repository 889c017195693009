// Lua pages: mod scripts run by Scriptwell in the real Lua 5.4 add pages through "AddDebugMode",
// and Peerglass calls their functions on every draw.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>
#include "frame/platform.h"
#include "siblings/scriptwell.h"
#include "support/testbed_fixture.h"

namespace {

using Scripts = std::vector<std::pair<std::string, std::string>>; // file name, text

// The mod folders of one test process, relative to the working folder and short, so that Lua
// names them in full in its error texts.
std::string ModFolder(const std::string& mod)
{
    return "lua_mods/" + std::to_string(getpid()) + "/" + mod;
}

// This process's mod folders, and their parent once no other process has any there.
void RemoveMods()
{
    std::filesystem::remove_all(ModFolder(""));
    std::error_code notEmpty;
    std::filesystem::remove("lua_mods", notEmpty);
}

// Another test process may remove the shared parent, once its own folders are gone, between the
// making of the parent and of this process's folder; making them again then succeeds.
void MakeFolders(const std::string& folder)
{
    std::error_code error;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::filesystem::create_directories(folder, error);
        if (!error)
            return;
    }
    std::filesystem::create_directories(folder);
}

std::string WriteMod(const std::string& mod, const Scripts& scripts)
{
    const std::string folder = ModFolder(mod);
    std::filesystem::remove_all(folder);
    MakeFolders(folder);
    for (const auto& [file, text] : scripts)
        std::ofstream(folder + "/" + file, std::ios::binary) << text;
    return folder;
}

// Scriptwell's record of a state, whose address is kept in the pointer-sized space before it.
const scriptwell::CScriptStateRecord* RecordOf(lua_State* state)
{
    return *reinterpret_cast<scriptwell::CScriptStateRecord* const*>(
        reinterpret_cast<const char*>(state) - sizeof(void*));
}

class LuaPagesTest : public TestbedTest {
protected:
    void SetUp() override
    {
        TestbedTest::SetUp();
        Load({"Peerglass"});
    }

    void TearDown() override
    {
        TestbedTest::TearDown();
        RemoveMods();
    }

    std::string AddMod(const std::string& mod, const Scripts& scripts)
    {
        const std::string folder = WriteMod(mod, scripts);
        launcher().AddMod(folder);
        return folder;
    }

    template <typename Fn>
    Fn Scriptwell(const char* name)
    {
        platform::Module module = platform::Loaded(L"Scriptwell.zorb");
        return module ? reinterpret_cast<Fn>(platform::Symbol(module, name)) : nullptr;
    }

    std::vector<std::string> ScriptErrors()
    {
        std::vector<std::string> errors;
        auto error = Scriptwell<ScriptwellErrorFn>("ScriptwellError");
        for (unsigned i = 0; error && error(i); ++i)
            errors.emplace_back(error(i));
        return errors;
    }

    // The page shown after pressing T `presses` times from the off entry.
    std::wstring PageAfter(int presses)
    {
        for (int i = 0; i < presses; ++i)
            Press("T");
        return FrameText();
    }
};

struct ValueCase {
    const char* name;
    const char* returned; // the Lua expression the page function returns
    const wchar_t* shown; // the line under the header
};

class LuaPageValues : public LuaPagesTest, public testing::WithParamInterface<ValueCase> { };

TEST_P(LuaPageValues, TheResultIsShownAsLuaConvertsIt)
{
    AddMod("values",
        {{"page.lua", std::string("AddDebugMode(\"speed\", function() return ") + GetParam().returned + " end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1), std::wstring(L"Debug mode: speed (1/23)\n") + GetParam().shown + L"\n");
}

INSTANTIATE_TEST_SUITE_P(Results, LuaPageValues,
    testing::Values(ValueCase {"Float", "12.5", L"12.5"}, ValueCase {"Integer", "3", L"3"},
        ValueCase {"Text", "'fast'", L"fast"}, ValueCase {"Lines", "'Gear: 3\\nRpm: 4000'", L"Gear: 3\nRpm: 4000"},
        ValueCase {"True", "true", L"null"}, ValueCase {"Nil", "nil", L"null"}, ValueCase {"Table", "{}", L"null"},
        ValueCase {"Nothing", "", L"null"}, ValueCase {"Utf8WidenedByteByByte", "'caf\xc3\xa9'", L"caf\u00c3\u00a9"},
        ValueCase {"EndsAtAZeroByte", "'a\\0b'", L"a"}, ValueCase {"Error", "error('no gear', 0)", L"no gear"},
        ValueCase {"ErrorTable", "error({})", L"null"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST_F(LuaPagesTest, TheFunctionRunsOnEveryDrawOfItsPageOnly)
{
    AddMod("counter",
        {{"page.lua",
            "local n = 0\n"
            "AddDebugMode('counter', function() n = n + 1 return n end)\n"}});
    StartAndBuild();
    FrameText(); // the off entry: the function does not run
    EXPECT_EQ(PageAfter(1), L"Debug mode: counter (1/23)\n1\n");
    EXPECT_EQ(FrameText(), L"Debug mode: counter (1/23)\n2\n");
    Press("T");
    FrameText();
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: counter (1/23)\n3\n");
    EXPECT_EQ(Scriptwell<ScriptwellValuesLeftFn>("ScriptwellValuesLeft")(), 0);
}

// The page keeps the mod's own state for releasing its function, not the coroutine that added it:
// that one is collected long before message 29.
TEST_F(LuaPagesTest, APageAddedFromACoroutineIsReleasedThroughTheModsState)
{
    AddMod("coroutine",
        {{"page.lua",
            "local function add()\n"
            "  coroutine.wrap(function()\n"
            "    AddDebugMode('inner', function() collectgarbage() return 'from a coroutine' end)\n"
            "  end)()\n"
            "end\n"
            "add()\n"
            "collectgarbage()\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1), L"Debug mode: inner (1/23)\nfrom a coroutine\n");
    auto references = Scriptwell<ScriptwellRegistryReferencesFn>("ScriptwellRegistryReferences");
    lua_State* state = Scriptwell<ScriptwellStateFn>("ScriptwellState")(0);
    EXPECT_EQ(references(state), 1);
    launcher().Stop();
    EXPECT_EQ(references(state), 0);
}

TEST_F(LuaPagesTest, PagesOfScriptsComeBeforeTheBuiltInPagesInModAndFileOrder)
{
    AddMod("first",
        {{"b.lua", "AddDebugMode('speed', function() return 'b' end)\n"},
            {"a.lua", "AddDebugMode('speed', function() return 'a' end)\n"}});
    AddMod("second", {{"z.lua", "AddDebugMode('second mod', function() return 'z' end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1), L"Debug mode: speed (1/25)\na\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: speed (2/25)\nb\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: second mod (3/25)\nz\n");
    EXPECT_EQ(PageAfter(1).substr(0, 38), L"Debug mode: miscellaneous (4/25)\nCurre");
}

TEST_F(LuaPagesTest, AddDebugModeBeforeMessageZeroAddsNothing)
{
    AddMod("early", {{"page.lua", "AddDebugMode('early', function() return 1 end)\n"}});
    launcher().RunScripts(); // the state and its scripts before Peerglass has started
    StartAndBuild();
    EXPECT_EQ(PageAfter(1).substr(0, 33), L"Debug mode: miscellaneous (1/22)\n");
    EXPECT_TRUE(ScriptErrors().empty());
}

TEST_F(LuaPagesTest, ANameThatIsNotTextRaisesLuasArgumentErrorAndAddsNoPage)
{
    AddMod("names",
        {{"a.lua",
             "local ok, message = pcall(AddDebugMode, {}, function() return 1 end)\n"
             "AddDebugMode('result', function() return tostring(ok) .. ': ' .. message end)\n"},
            {"b.lua",
                "AddDebugMode(nil, function() return 2 end)\n"
                "AddDebugMode('never', function() return 3 end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1),
        L"Debug mode: result (1/23)\n"
        L"false: bad argument #1 to 'AddDebugMode' (string expected, got table)\n");
    EXPECT_EQ(PageAfter(1).substr(0, 33), L"Debug mode: miscellaneous (2/23)\n");
    EXPECT_EQ(ScriptErrors(),
        std::vector<std::string> {
            ModFolder("names") + "/b.lua:1: bad argument #1 to 'AddDebugMode' (string expected, got nil)"});
}

TEST_F(LuaPagesTest, AScriptCanAddPagesLaterFromItsPageFunction)
{
    AddMod("later",
        {{"page.lua",
            "local added = false\n"
            "AddDebugMode('adder', function()\n"
            "  if not added then\n"
            "    added = true\n"
            "    AddDebugMode('later', function() return 'added while drawing' end)\n"
            "  end\n"
            "  return 'ok'\n"
            "end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1), L"Debug mode: adder (1/23)\nok\n");
    Press("RR"); // back to the off entry, then round to the last page
    EXPECT_EQ(FrameText(), L"Debug mode: later (24/24)\nadded while drawing\n");
}

TEST_F(LuaPagesTest, AnErrorInThePageFunctionIsShownWithItsPositionAndTheGameGoesOn)
{
    const std::string folder = AddMod("faulty",
        {{"page.lua",
            "AddDebugMode('faulty', function()\n"
            "  error('no gear')\n"
            "end)\n"}});
    StartAndBuild();
    const std::wstring expected = L"Debug mode: faulty (1/23)\n" + testbed::Wide(folder) + L"/page.lua:2: no gear\n";
    EXPECT_EQ(PageAfter(1), expected);
    EXPECT_EQ(FrameText(), expected);
    EXPECT_EQ(PageAfter(1).substr(0, 33), L"Debug mode: miscellaneous (2/23)\n");
}

// The page stream keeps its storage from draw to draw: a text longer than it first holds (2048
// characters, here 3024 with the header) is drawn whole, and a shorter text after it shows
// nothing of the longer one.
TEST_F(LuaPagesTest, ALongTextIsDrawnWholeAndTheNextTextShowsNothingOfIt)
{
    AddMod("lengths",
        {{"page.lua",
            "AddDebugMode('long', function() return string.rep('wide ', 600) end)\n"
            "AddDebugMode('short', function() return 'ab' end)\n"}});
    StartAndBuild();
    std::wstring wide;
    for (int i = 0; i < 600; ++i)
        wide += L"wide ";
    EXPECT_EQ(PageAfter(1), L"Debug mode: long (1/24)\n" + wide + L"\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: short (2/24)\nab\n");
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: long (1/24)\n" + wide + L"\n");
}

// Three pages before the list is built, destroyed by 29: the built-in pages of the next 25
// number on from them.
TEST_F(LuaPagesTest, Message29DestroysThePagesAndTheRegistryHoldsNoneOfTheirFunctions)
{
    AddMod("three", {{"page.lua", "for i = 1, 3 do AddDebugMode('page ' .. i, function() return i end) end\n"}});
    const size_t blocksBefore = fk::LiveBlocksOf("Peerglass.zorb");
    launcher().Start();
    auto references = Scriptwell<ScriptwellRegistryReferencesFn>("ScriptwellRegistryReferences");
    lua_State* state = Scriptwell<ScriptwellStateFn>("ScriptwellState")(0);
    EXPECT_EQ(references(state), 3);
    EXPECT_GT(fk::LiveBlocksOf("Peerglass.zorb"), blocksBefore);
    launcher().Stop();
    EXPECT_EQ(references(state), 0);
    EXPECT_EQ(fk::LiveBlocksOf("Peerglass.zorb"), blocksBefore + 1); // the list's storage stays
    launcher().BuildPages();
    EXPECT_EQ(PageAfter(1).substr(0, 33), L"Debug mode: miscellaneous (4/25)\n");
}

// A script that warns in a loop fills neither the error list nor the error stream.
TEST_F(LuaPagesTest, OnlyTheFirstSixteenWarningsOfAStateAreReported)
{
    AddMod("warnings", {{"a.lua", "for i = 1, 100 do warn('warning ', i) end\n"}});
    StartAndBuild();
    std::vector<std::string> expected;
    for (int i = 1; i <= 16; ++i)
        expected.push_back("warning " + std::to_string(i));
    EXPECT_EQ(ScriptErrors(), expected);
}

// What Peerglass keeps of the scripts' pages is bounded: 255 characters of a name, and a mod's
// pages to its own 2 and the 512 the mods share.
TEST_F(LuaPagesTest, AHugeNameIsCutAndPagesPastTheModsRoomAreNotAdded)
{
    AddMod("huge",
        {{"page.lua",
            "local name = ('n'):rep(8 * 1024 * 1024)\n"
            "for i = 1, 1100 do AddDebugMode(name, function() return i end) end\n"}});
    StartAndBuild();
    const std::wstring name(255, L'n');
    EXPECT_EQ(PageAfter(1), L"Debug mode: " + name + L" (1/536)\n1\n");
    Press("R");
    Press("R"); // round to the last Lua page, before the 22 built-in ones
    for (int i = 0; i < 22; ++i)
        Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: " + name + L" (514/536)\n514\n");
}

// A mod that adds pages without end takes the shared room, but every later mod keeps its own 2
// pages; once the shared room is full not even the greedy mod's next page is added.
TEST_F(LuaPagesTest, AModThatAddsThousandsOfPagesLeavesEveryOtherModItsOwnShare)
{
    Scripts greedy {{"a.lua", "for i = 1, 2000 do AddDebugMode('greedy', function() return i end) end\n"}};
    AddMod("greedy1", greedy);
    AddMod("greedy2", greedy);
    AddMod("late", {{"a.lua", "for i = 1, 9 do AddDebugMode('late ' .. i, function() return i end) end\n"}});
    StartAndBuild();
    // 514 of the first mod, its 2 and no more of the second, the first 2 of the third
    EXPECT_EQ(PageAfter(514), L"Debug mode: greedy (514/540)\n514\n");
    EXPECT_EQ(PageAfter(2), L"Debug mode: greedy (516/540)\n2\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: late 1 (517/540)\n1\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: late 2 (518/540)\n2\n");
    EXPECT_EQ(PageAfter(1).substr(0, 36), L"Debug mode: miscellaneous (519/540)\n");
}

// Without 25 and 29 nothing destroys the scripts' pages but the module's unloading.
TEST_F(LuaPagesTest, PagesOfASessionEndedWithoutMessage29AreFreedAtUnload)
{
    AddMod("unbuilt",
        {{"page.lua",
            "AddDebugMode('one', function() return 1 end)\n"
            "AddDebugMode('two', function() return 2 end)\n"}});
    launcher().Start();
    EXPECT_EQ(fk::LiveBlocksOf("Peerglass.zorb"), 3u); // two pages and the list's storage
    launcher().Shutdown();
    EXPECT_EQ(fk::LiveBlocksOf("Peerglass.zorb"), 0u);
}

TEST_F(LuaPagesTest, WithoutScriptsCorelinkAndScriptwellAreNeverLoadedNorTouched)
{
    StartAndBuild();
    EXPECT_EQ(platform::Loaded(L"Corelink.zorb"), nullptr);
    EXPECT_EQ(platform::Loaded(L"Scriptwell.zorb"), nullptr);
    int notAState = 0;
    void* data[1] = {&notAState};
    EXPECT_EQ(launcher().SendTo("Peerglass", 37, data), 1);
    EXPECT_EQ(notAState, 0);
    EXPECT_EQ(PageAfter(1).substr(0, 33), L"Debug mode: miscellaneous (1/22)\n");
}

// A hostile mod fails alone: the good mod after it still has its page.
struct HostileCase {
    const char* name;
    std::string script;
    std::string error; // what Scriptwell reports, after "<the script's path>:" where Lua gives a position
    bool positioned;
};

class HostileScripts : public LuaPagesTest, public testing::WithParamInterface<HostileCase> { };

TEST_P(HostileScripts, FailAloneAtLoad)
{
    const std::string folder = AddMod("hostile", {{"a.lua", GetParam().script}});
    AddMod("good", {{"page.lua", "AddDebugMode('good', function() return 'fine' end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1), L"Debug mode: good (1/23)\nfine\n");
    const std::string where = GetParam().positioned ? folder + "/a.lua:" : "";
    EXPECT_EQ(ScriptErrors(), std::vector<std::string> {where + GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(AtLoad, HostileScripts,
    testing::Values(HostileCase {"Error", "error('broken at start')\n", "1: broken at start", true},
        HostileCase {"Syntax", "AddDebugMode('x', function( end\n", "1: <name> or '...' expected near 'end'", true},
        HostileCase {"Bytecode", "\x1bLua\x54\x00", "attempt to load a binary chunk (mode is 't')", false},
        HostileCase {
            "EndlessLoop", "while true do end\n", "1: the script ran past its limit of 10000000 instructions", true},
        HostileCase {"LoopThatCatchesTheLimit", "while true do pcall(function() while true do end end) end\n",
            "1: the script ran past its limit of 10000000 instructions", true},
        HostileCase {"EndlessTables", "local t = {}\nwhile true do t[#t + 1] = {} end\n", "not enough memory", false},
        HostileCase {"EndlessText", "local s = 'x'\nwhile true do s = s .. s end\n", "not enough memory", false},
        HostileCase {"CatchesMemoryErrors",
            "local t = {}\nwhile true do pcall(function() t[#t + 1] = ('x'):rep(4096) .. #t end) end\n",
            "2: the script ran past its limit of 10000000 instructions", true}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

struct HostilePageCase {
    const char* name;
    const char* function;
    std::wstring shown; // the page's second line, after "<the script's path>:" where Lua gives a position
    bool positioned;
};

class HostilePages : public LuaPagesTest, public testing::WithParamInterface<HostilePageCase> { };

TEST_P(HostilePages, ShowWhatWentWrongAndTheSessionGoesOn)
{
    const std::string folder
        = AddMod("hostile", {{"a.lua", std::string("AddDebugMode('hostile', ") + GetParam().function + ")\n"}});
    AddMod("good", {{"page.lua", "AddDebugMode('good', function() return 'fine' end)\n"}});
    StartAndBuild();
    const std::wstring where = GetParam().positioned ? testbed::Wide(folder) + L"/a.lua:" : L"";
    const std::wstring expected = L"Debug mode: hostile (1/24)\n" + where + GetParam().shown + L"\n";
    EXPECT_EQ(PageAfter(1), expected);
    EXPECT_EQ(FrameText(), expected); // a fresh budget for every draw
    EXPECT_EQ(PageAfter(1), L"Debug mode: good (2/24)\nfine\n");
}

INSTANTIATE_TEST_SUITE_P(Drawn, HostilePages,
    testing::Values(HostilePageCase {"EndlessLoop", "function() while true do end end",
                        L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"EndlessTables", "function() local t = {} while true do t[#t + 1] = {} end end",
            L"not enough memory", false},
        HostilePageCase {"HugeText", "function() return ('x'):rep(100000) end", std::wstring(100000, L'x'), false},
        HostilePageCase {"NotAFunction", "'speed'", L"attempt to call a string value", false},
        // Lua's own C functions count too: each of these would take minutes.
        HostilePageCase {"SlowFind", "function() return string.find(('a'):rep(600), 'a-a-a-b') end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"SlowMatch", "function() return ('a'):rep(600):match('a-a-a-b') end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"SlowGsub", "function() return (('a'):rep(600):gsub('a-a-a-b', '')) end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"SlowGmatch", "function() for m in ('a'):rep(600):gmatch('a-a-a-b') do end end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        // The work of a library function counts, however few its instructions: each of these
        // would take hours or never end.
        HostilePageCase {"EmptyRepetitions", "function() return string.rep('', 2^62) end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"EndlessMove", "function() return table.move({}, 1, 2^53, 1) end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"PlainFind", "function() return ('a'):rep(2^21):find(('a'):rep(2^20) .. 'b', 1, true) end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"FindWithoutSpecials", "function() return ('a'):rep(2^21):find(('a'):rep(2^20) .. 'b') end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"EndlessCollections", "function() while true do collectgarbage() end end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        // load gives the reader's error back; the script's next instruction fails with it.
        HostilePageCase {"EndlessReader",
            "function() local piece = (' '):rep(2^23) local chunk = load(function() return piece end) return chunk end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        // table.concat as __index gives '' for every key without an instruction of Lua.
        HostilePageCase {"EndlessConcat",
            "function() return table.concat(setmetatable({}, {__index = table.concat}), '', 1, 2^53) end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"WideFormats",
            "function() local values = {} for i = 1, 1000 do values[i] = 1e308 end "
            "local form = ('%99.99f'):rep(1000) while true do local s = form:format(table.unpack(values)) end end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        HostilePageCase {"EndlessSorts",
            "function() local t = {} for i = 1, 100000 do t[i] = -i end while true do table.sort(t) end end",
            L"1: the script ran past its limit of 10000000 instructions", true},
        // Lua runs finalizers with hooks off; ours keeps the budget's hook on in them.
        HostilePageCase {"EndlessFinalizer",
            "function() setmetatable({}, {__gc = function() while true do end end}) collectgarbage() "
            "return 'collected' end",
            L"1: the script ran past its limit of 10000000 instructions", true}),
    [](const testing::TestParamInfo<HostilePageCase>& info) { return info.param.name; });

// What one call of a library function costs of the budget: a step for each element moved (10
// through a metatable), value made or character formatted, for each byte of text compiled, and for each 16 bytes written or
// scanned. The budget is read after the call, in its own units; it is taken 1,000 at a time.
struct WorkCase {
    const char* name;
    const char* prepared; // run at start-up, outside the page's budget
    const char* work;     // the page function's one statement
    uint32_t steps;       // what the work costs
};

class LibraryWork : public LuaPagesTest, public testing::WithParamInterface<WorkCase> { };

TEST_P(LibraryWork, CostsTheBudgetItsSteps)
{
    AddMod("work",
        {{"a.lua",
            std::string(GetParam().prepared) + "\nAddDebugMode('work', function() " + GetParam().work
                + " return 'done' end)\n"}});
    StartAndBuild();
    ASSERT_EQ(PageAfter(1), L"Debug mode: work (1/23)\ndone\n");
    auto state = Scriptwell<ScriptwellStateFn>("ScriptwellState")(0);
    const scriptwell::CScriptStateRecord* record = RecordOf(state);
    const uint32_t spent = scriptwell::InstructionLimit - record->InstructionsLeft;
    EXPECT_GE(spent + 1000, GetParam().steps);
    EXPECT_LE(spent, GetParam().steps + 1000);
}

INSTANTIATE_TEST_SUITE_P(Steps, LibraryWork,
    testing::Values(WorkCase {"EmptyRepetitions", "", "local s = string.rep('', 2^24)", 1048576},
        WorkCase {"Move", "local from = {}", "table.move(from, 1, 2000000, 1)", 2000000},
        // through a metatable each element may call a metamethod, which no instruction counts
        WorkCase {"MoveThroughAMetatable", "local proxy = setmetatable({}, {__index = table.concat})",
            "table.move(proxy, 1, 100000, 1, {})", 1000000},
        WorkCase {"Unpack", "local t = {}", "local v = select('#', table.unpack(t, 1, 500000))", 500000},
        WorkCase {"Sub", "local s = ('x'):rep(2^23)", "local t = s:sub(2)", 524288},
        WorkCase {"PlainFindInVain", "local s = ('x'):rep(2^23)", "local t = s:find('y', 1, true)", 524288},
        WorkCase {
            "Compile", "local chunk = 'return ' .. ('1 + '):rep(250000) .. '1'", "local f = load(chunk)", 1000008},
        WorkCase {"Format", "", "local s = ('%099d'):format(1)", 100},
        // 101 steps of the matcher a call, counted on from one call to the next, and 5 instructions
        WorkCase {"ShortMatches", "local s = ('a'):rep(100)", "for i = 1, 1000 do s:find('[b]') end", 106000},
        // a collection costs the bytes the state holds: 8 MiB held and Lua's own 28 KiB
        WorkCase {"Collect", "held = ('x'):rep(2^23)", "collectgarbage()", 526000}),
    [](const testing::TestParamInfo<WorkCase>& info) { return info.param.name; });

// A script file past the limit is refused before it is read; one at the limit runs.
TEST_F(LuaPagesTest, AScriptFileLargerThanTheLimitIsRefused)
{
    std::string atLimit = "AddDebugMode('at the limit', function() return 'runs' end)\n--";
    atLimit.resize(scriptwell::ScriptFileLimit, '-');
    std::string pastLimit = "AddDebugMode('past the limit', function() return 'runs' end)\n--";
    pastLimit.resize(scriptwell::ScriptFileLimit + 1, '-');
    const std::string folder = AddMod("large", {{"a.lua", atLimit}, {"b.lua", pastLimit}});
    StartAndBuild();
    // compiling the script cost an instruction a byte
    const uint32_t spent = scriptwell::InstructionLimit
        - RecordOf(Scriptwell<ScriptwellStateFn>("ScriptwellState")(0))->InstructionsLeft;
    EXPECT_GE(spent + 1000, scriptwell::ScriptFileLimit);
    EXPECT_LE(spent, scriptwell::ScriptFileLimit + 1000);
    EXPECT_EQ(PageAfter(1), L"Debug mode: at the limit (1/23)\nruns\n");
    EXPECT_EQ(ScriptErrors(),
        std::vector<std::string> {folder + "/b.lua: the script is 1048577 bytes, past the limit of 1048576 bytes"});
}

// A state at its memory limit when its budget runs out still gets the budget's error, and its
// collector runs again afterwards.
TEST_F(LuaPagesTest, TheBudgetRunningOutAtTheMemoryLimitShowsTheBudgetErrorAndTheCollectorRunsAgain)
{
    const std::string folder = AddMod("full",
        {{"a.lua",
            "AddDebugMode('full', function()\n"
            "    local t, n = {}, 4096\n"
            "    while true do\n"
            "        if not pcall(function() t[#t + 1] = ('x'):rep(n) end) and n > 1 then n = n // 2 end\n"
            "    end\n"
            "end)\n"
            "AddDebugMode('collector', function() return tostring(collectgarbage('isrunning')) end)\n"}});
    StartAndBuild();
    EXPECT_EQ(PageAfter(1),
        L"Debug mode: full (1/24)\n" + testbed::Wide(folder)
            + L"/a.lua:4: the script ran past its limit of 10000000 instructions\n");
    EXPECT_EQ(PageAfter(1), L"Debug mode: collector (2/24)\ntrue\n");
}

// The states of a session share one cap: mods that take all they can fill the room they share,
// and each later mod still has its own share.
TEST_F(LuaPagesTest, GreedyModsLeaveEveryOtherModItsOwnShareOfMemory)
{
    const std::string greedy = "held = {}\n"
                               "pcall(function() while true do held[#held + 1] = ('x'):rep(65000) end end)\n";
    for (int i = 0; i < 11; ++i)
        AddMod("greedy" + std::to_string(i), {{"a.lua", greedy}});
    AddMod("late", {{"a.lua", greedy + "AddDebugMode('late', function() return 'still here' end)\n"}});
    StartAndBuild();
    auto stateOf = Scriptwell<ScriptwellStateFn>("ScriptwellState");
    std::vector<uint32_t> held;
    for (unsigned i = 0; stateOf(i); ++i)
        held.push_back(RecordOf(stateOf(i))->MemoryInUse);
    ASSERT_EQ(held.size(), 12u);
    constexpr uint32_t MiB = 1024 * 1024;
    // 8 mods take their own 1 MiB and 31 MiB of the 256 MiB shared, the 9th what is left of it
    uint64_t shared = 0;
    for (uint32_t bytes : held)
        shared += bytes > scriptwell::OwnShare ? bytes - scriptwell::OwnShare : 0;
    EXPECT_LE(shared, 256u * MiB);
    EXPECT_GT(shared, 256u * MiB - 4 * MiB);
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(held[i], scriptwell::MemoryLimit - MiB) << i;
    for (int i = 9; i < 12; ++i) {
        EXPECT_GT(held[i], scriptwell::OwnShare - MiB / 4) << i;
        EXPECT_LE(held[i], scriptwell::OwnShare + MiB / 8) << i; // and the little the others freed
    }
    EXPECT_EQ(PageAfter(1), L"Debug mode: late (1/23)\nstill here\n");
}

// Runs of zorbrun on mods of this process's own folders, removed after each test however it ends.
class LuaPagesZorbrun : public testing::Test {
protected:
    void TearDown() override { RemoveMods(); }
};

// print writes at most 4096 bytes a call and 1 MiB a session; the first cut is said once.
TEST_F(LuaPagesZorbrun, PrintIsBoundedPerCallAndPerSession)
{
    const std::string folder = WriteMod("printing",
        {{"a.lua",
            "print(('s'):rep(4000), 'tail')\n"
            "AddDebugMode('printing', function()\n"
            "    for i = 1, 5 do print(('p'):rep(999)) end\n"
            "    return 'printed'\n"
            "end)\n"}});
    std::string out;
    std::string err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --mods " + folder + " --keys T --frames 300 --text", &out, &err), 0);
    const std::string page = "Debug mode: printing (1/23)\nprinted\n";
    ASSERT_GE(out.size(), page.size());
    EXPECT_EQ(out.substr(out.size() - page.size()), page);
    const std::string printed = out.substr(0, out.size() - page.size());
    std::string frame;
    for (int line = 0; line < 4; ++line)
        frame += std::string(999, 'p') + "\n";
    frame += std::string(96, 'p');
    std::string expected = std::string(4000, 's') + "\ttail\n";
    for (int i = 0; i < 255; ++i)
        expected += frame;
    expected += std::string(1024 * 1024 - expected.size(), 'p');
    EXPECT_EQ(printed.size(), 1024u * 1024u);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(err,
        "Scriptwell: print wrote more than 4096 bytes in a call or 1048576 bytes in the session: the rest is left "
        "out\n");
}

// The safe set: what reaches outside the state is not there, and Lua says so in its own words.
struct LibraryCase {
    const char* name;
    const char* expression; // evaluated in the page function; its value or error is shown
    std::wstring shown;     // after "<the script's path>:1: " where positioned
    bool positioned;
};

class SafeLibraries : public LuaPagesTest, public testing::WithParamInterface<LibraryCase> { };

TEST_P(SafeLibraries, AreWhatAScriptGetsByDefault)
{
    const std::string folder = AddMod("libraries",
        {{"a.lua",
            std::string("AddDebugMode('libraries', function() local ok, value = pcall(function() "
                        "return ")
                + GetParam().expression + " end) return value end)\n"}});
    StartAndBuild();
    const std::wstring where = GetParam().positioned ? testbed::Wide(folder) + L"/a.lua:1: " : L"";
    EXPECT_EQ(PageAfter(1), L"Debug mode: libraries (1/23)\n" + where + GetParam().shown + L"\n");
}

INSTANTIATE_TEST_SUITE_P(Scripts, SafeLibraries,
    testing::Values(LibraryCase {"Shell", "os.execute('id')", L"attempt to call a nil value (field 'execute')", true},
        LibraryCase {"Exit", "os.exit(3)", L"attempt to call a nil value (field 'exit')", true},
        LibraryCase {"Files", "io.open('pwned.txt', 'w')", L"attempt to index a nil value (global 'io')", true},
        LibraryCase {"Require", "require('evil')", L"attempt to call a nil value (global 'require')", true},
        LibraryCase {
            "Package", "package.loadlib('evil.so', 'run')", L"attempt to index a nil value (global 'package')", true},
        LibraryCase {"Debug", "debug.sethook()", L"attempt to index a nil value (global 'debug')", true},
        LibraryCase {"Dofile", "dofile('a.lua')", L"attempt to call a nil value (global 'dofile')", true},
        LibraryCase {"Loadfile", "loadfile('a.lua')", L"attempt to call a nil value (global 'loadfile')", true},
        LibraryCase {"BinaryLoad", "assert(load(string.dump(function() end)))",
            L"attempt to load a binary chunk (mode is 't')", true},
        LibraryCase {"BinaryLoadAskedFor", "assert(load(string.dump(function() end), 'chunk', 'b'))",
            L"attempt to load a binary chunk (mode is 't')", true},
        LibraryCase {"TextLoad", "load('return ...', 'chunk', 'bt', {})(7)", L"7", false},
        LibraryCase {"TextLoadWithItsEnvironment", "load('return x', 'chunk', 't', {x = 'own'})()", L"own", false},
        LibraryCase {"TheClock", "type(os.clock()) .. type(os.time()) .. os.date('!%Y', 0) .. os.difftime(5, 2)",
            L"numbernumber19703.0", false},
        LibraryCase {"TheOtherLibraries",
            "coroutine.wrap(function() return table.concat({math.max(1, 2), utf8.char(65)}) end)()", L"2A", false}),
    [](const testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

TEST_F(LuaPagesTest, TheUnsafeLibrariesAreWholeButTheBudgetCannotBeSwitchedOff)
{
    const std::string folder = AddMod("trusted",
        {{"a.lua",
            "AddDebugMode('files', function() return io.type(io.stdout) .. ' ' .. type(os.execute) end)\n"
            "AddDebugMode('hook', function() return select(2, pcall(debug.sethook)) end)\n"
            "AddDebugMode('loop', function() pcall(debug.sethook) while true do end end)\n"}});
    launcher().GiveScriptsUnsafeLibraries();
    StartAndBuild();
    const std::wstring where = testbed::Wide(folder) + L"/a.lua:";
    EXPECT_EQ(PageAfter(1), L"Debug mode: files (1/25)\nfile function\n");
    EXPECT_EQ(PageAfter(1),
        L"Debug mode: hook (2/25)\n"
        L"debug.sethook is not available to scripts: the instruction budget uses the hook\n");
    EXPECT_EQ(PageAfter(1),
        L"Debug mode: loop (3/25)\n" + where + L"3: the script ran past its limit of 10000000 instructions\n");
}

// Closing the states at exit runs their finalizers under a budget: a finalizer that never ends
// fails, and the game ends.
TEST_F(LuaPagesZorbrun, AnEndlessFinalizerCannotHangTheGameAtExit)
{
    const std::string folder = WriteMod("finalizer",
        {{"a.lua",
            "setmetatable({}, {__gc = function() while true do end end})\n"
            "AddDebugMode('still', function() return 'here' end)\n"}});
    std::string out;
    std::string err;
    EXPECT_EQ(RunZorbrun("--load Peerglass --mods " + folder + " --keys T --text", &out, &err), 0);
    EXPECT_EQ(out, "Debug mode: still (1/23)\nhere\n");
    EXPECT_EQ(err,
        "Scriptwell: error in __gc (" + folder + "/a.lua:1: the script ran past its limit of 10000000 instructions)\n");
}

// QuitGame ends the game at once with exit code 0, even when the script catches its error:
// zorbrun prints nothing of the frame it was drawing.
struct QuitCase {
    const char* name;
    const char* script;
};

class QuitGame : public LuaPagesZorbrun, public testing::WithParamInterface<QuitCase> { };

TEST_P(QuitGame, EndsTheProcessWithExitCodeZero)
{
    const std::string folder = WriteMod("quit", {{"a.lua", GetParam().script}});
    std::string out;
    EXPECT_EQ(RunZorbrun("--load Peerglass --mods " + folder + " --keys T --text", &out), 0);
    EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(Script, QuitGame,
    testing::Values(QuitCase {"FromAPage", "AddDebugMode('quit', function() QuitGame() return 'still here' end)\n"},
        QuitCase {"CaughtByTheScript", "AddDebugMode('quit', function() pcall(QuitGame) return 'still here' end)\n"},
        QuitCase {"AtLoad", "QuitGame()\nAddDebugMode('quit', function() return 'still here' end)\n"}),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

TEST_F(LuaPagesZorbrun, TheExampleModsFirstPageCountsTheFramesDrawn)
{
    const std::string mod = std::string(ZORB_EXAMPLES_DIR) + "/mods/trip-meter";
    std::string out;
    ASSERT_EQ(RunZorbrun("--mods " + mod + " --keys T --text", &out), 0);
    EXPECT_EQ(out, "Debug mode: frames (1/25)\nFrames drawn: 1\n");
    ASSERT_EQ(
        RunZorbrun("--load Peerglass,Corelink,Scriptwell --mods " + mod + " --keys T --frames 3 --text", &out), 0);
    EXPECT_EQ(out, "Debug mode: frames (1/24)\nFrames drawn: 3\n");
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + mod + " --keys \"T T\" --text", &out), 0);
    EXPECT_EQ(out,
        "Debug mode: trip (2/24)\n"
        "Legs: 3\n"
        "Leg 1: Harbour\n"
        "Leg 2: Old Town\n"
        "Leg 3: Airport\n"
        "Running on Lua 5.4\n");
}

} // namespace
