// print(...): Lua's own, each value as tostring gives it, tabs between them and a new line after,
// written to the standard output, but at most PrintLimitPerCall bytes in one call into a state
// (a page function runs once a frame, a script once at start-up) and PrintLimitPerSession in all.
// What is past them is left out, and the first time anything is, one error says so.
#include "script_print.h"
#include <algorithm>
#include <cstdio>
#include <lua.hpp>
#include "scriptwell.h"

namespace scriptwell {
namespace {

uint64_t printedInSession = 0;
bool cutSaid = false;

// Writes what fits of the piece and counts it.
void Write(CPrinted& printed, const char* piece, size_t size)
{
    const uint64_t room = std::min<uint64_t>(PrintLimitPerCall - std::min(printed.ThisCall, PrintLimitPerCall),
        PrintLimitPerSession - std::min(printedInSession, uint64_t {PrintLimitPerSession}));
    const size_t written = static_cast<size_t>(std::min<uint64_t>(size, room));
    std::fwrite(piece, 1, written, stdout);
    printed.ThisCall += static_cast<uint32_t>(written);
    printedInSession += written;
    if (written == size || cutSaid)
        return;
    cutSaid = true;
    char message[128];
    std::snprintf(message, sizeof message,
        "print wrote more than %u bytes in a call or %u bytes in the session: the rest is left out",
        static_cast<unsigned>(PrintLimitPerCall), static_cast<unsigned>(PrintLimitPerSession));
    Report(message);
}

int Print(lua_State* state)
{
    auto* printed = static_cast<CPrinted*>(lua_touserdata(state, lua_upvalueindex(1)));
    const int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        size_t size = 0;
        const char* text = luaL_tolstring(state, i, &size);
        if (i > 1)
            Write(*printed, "\t", 1);
        Write(*printed, text, size);
        lua_pop(state, 1);
    }
    Write(*printed, "\n", 1);
    std::fflush(stdout);
    return 0;
}

} // namespace

void OpenPrint(lua_State* state, CPrinted* printed)
{
    lua_pushlightuserdata(state, printed);
    lua_pushcclosure(state, &Print, 1);
    lua_setglobal(state, "print");
}

void ForgetPrinted()
{
    printedInSession = 0;
    cutSaid = false;
}

} // namespace scriptwell
