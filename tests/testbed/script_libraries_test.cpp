// The libraries a mod's scripts get, compared whole with docs/lua-pages.md: every global name and
// every member of the libraries the safe set keeps, so that a function added as well as one lost
// shows. A script lists them on its page, sorted.
#include <filesystem>
#include <fstream>
#include "support/testbed_fixture.h"

namespace {

// Writes a one-script mod to a scratch folder, runs zorbrun on it under each of the two library
// sets and compares the whole printed page with fixed text. The script registers a debug mode
// called set, and its callback builds one line for _G and one for each of six libraries. Lua's
// pairs gives no fixed order, so the names are sorted before they are joined; otherwise equal sets
// could print differently.
constexpr const char* ListingScript
    = "local function keys(t) local k = {} for n in pairs(t) do k[#k + 1] = n end table.sort(k) "
      "return table.concat(k, ' ') end\n"
      "AddDebugMode('set', function()\n"
      "  local lines = {'_G: ' .. keys(_G)}\n"
      "  for _, name in ipairs({'coroutine', 'math', 'os', 'string', 'table', 'utf8'}) do\n"
      "    lines[#lines + 1] = name .. ': ' .. keys(_G[name])\n"
      "  end\n"
      "  return table.concat(lines, '\\n')\n"
      "end)\n";

// Lua's own libraries, as the safe set keeps them whole.
constexpr const char* WholeLibraries
    = "coroutine: close create isyieldable resume running status wrap yield\n"
      "math: abs acos asin atan atan2 ceil cos cosh deg exp floor fmod frexp huge ldexp log log10 max maxinteger min "
      "mininteger modf pi pow rad random randomseed sin sinh sqrt tan tanh tointeger type ult\n";
// Split from WholeLibraries because the os line, which differs between the two sets, comes between
// math and string in the script's order.
constexpr const char* WholeStringToUtf8
    = "string: byte char dump find format gmatch gsub len lower match pack packsize rep reverse sub unpack upper\n"
      "table: concat insert move pack remove sort unpack\n"
      "utf8: char charpattern codepoint codes len offset\n";

std::string ListingMod()
{
    const std::string folder = ScratchPath("script-libraries");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before zorbrun reads it.
    std::ofstream(folder + "/a.lua", std::ios::binary) << ListingScript;
    return folder;
}

TEST(ScriptLibraries, TheSafeSetIsExactlyTheDocumentedOne)
{
    std::string out;
    ASSERT_EQ(RunZorbrun("--load Peerglass --mods " + ListingMod() + " --keys T --text", &out), 0);
    EXPECT_EQ(out,
        std::string("Debug mode: set (1/23)\n"
                    "_G: AddDebugMode QuitGame _G _VERSION assert collectgarbage coroutine error getmetatable "
                    "ipairs load math next os pairs pcall print rawequal rawget rawlen rawset select "
                    "setmetatable string table tonumber tostring type utf8 warn xpcall\n")
            + WholeLibraries + "os: clock date difftime time\n" + WholeStringToUtf8);
}

TEST(ScriptLibraries, TheFullSetAddsTheRestOfLuasLibrary)
{
    std::string out;
    ASSERT_EQ(
        RunZorbrun("--load Peerglass --mods " + ListingMod() + " --unsafe-script-libraries --keys T --text", &out), 0);
    // Beyond the safe set, _G gains debug, dofile, io, loadfile, package and require, and os grows
    // from 4 members to 11. The script expands six named libraries, so debug, io and package show
    // here as global names without their members.
    EXPECT_EQ(out,
        std::string("Debug mode: set (1/23)\n"
                    "_G: AddDebugMode QuitGame _G _VERSION assert collectgarbage coroutine debug dofile error "
                    "getmetatable io ipairs load loadfile math next os package pairs pcall print rawequal "
                    "rawget rawlen rawset require select setmetatable string table tonumber tostring type "
                    "utf8 warn xpcall\n")
            + WholeLibraries + "os: clock date difftime execute exit getenv remove rename setlocale time tmpname\n"
            + WholeStringToUtf8);
}

} // namespace
