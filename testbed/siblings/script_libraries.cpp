// The libraries of a script's state. The safe set holds what an overlay page needs and nothing
// that reaches outside the state: no files, no shell, no native code, no precompiled chunks
// (which can break Lua's own checks) and no debug library (which could switch the budget off).
// The full set is Lua's whole standard library, for mods the user trusts; only debug.sethook
// is held back there, since the instruction budget owns the hook.
#include "script_libraries.h"
#include <algorithm>
#include <iterator>
#include <string_view>
#include <lua.hpp>

namespace scriptwell {
namespace {

constexpr std::string_view OsKept[] = {"clock", "date", "difftime", "time"};

// load(chunk [, chunkname [, mode [, env]]]) in text mode, whatever mode the script asks for.
int LoadText(lua_State* state)
{
    lua_settop(state, std::max(lua_gettop(state), 3));
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

int SetHookRefused(lua_State* state)
{
    return luaL_error(state, "debug.sethook is not available to scripts: the instruction budget uses the hook");
}

void Require(lua_State* state, const char* name, lua_CFunction open)
{
    luaL_requiref(state, name, open, 1);
    lua_pop(state, 1);
}

void TrimBase(lua_State* state)
{
    lua_pushnil(state);
    lua_setglobal(state, "dofile");
    lua_pushnil(state);
    lua_setglobal(state, "loadfile");
    lua_getglobal(state, "load");
    lua_pushcclosure(state, &LoadText, 1);
    lua_setglobal(state, "load");
}

// Of os only the clock and the calendar. Lua allows clearing fields during a traversal.
void TrimOs(lua_State* state)
{
    lua_getglobal(state, LUA_OSLIBNAME);
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        lua_pop(state, 1);
        const char* name = lua_tostring(state, -1);
        if (std::find(std::begin(OsKept), std::end(OsKept), name) == std::end(OsKept)) {
            lua_pushvalue(state, -1);
            lua_pushnil(state);
            lua_rawset(state, -4);
        }
    }
    lua_pop(state, 1);
}

void OpenSafe(lua_State* state)
{
    Require(state, LUA_GNAME, luaopen_base);
    Require(state, LUA_COLIBNAME, luaopen_coroutine);
    Require(state, LUA_TABLIBNAME, luaopen_table);
    Require(state, LUA_STRLIBNAME, luaopen_string);
    Require(state, LUA_MATHLIBNAME, luaopen_math);
    Require(state, LUA_UTF8LIBNAME, luaopen_utf8);
    Require(state, LUA_OSLIBNAME, luaopen_os);
    TrimBase(state);
    TrimOs(state);
}

void OpenFull(lua_State* state)
{
    luaL_openlibs(state);
    lua_getglobal(state, LUA_DBLIBNAME);
    lua_pushcfunction(state, &SetHookRefused);
    lua_setfield(state, -2, "sethook");
    lua_pop(state, 1);
}

} // namespace

void OpenLibraries(lua_State* state, Libraries set)
{
    if (set == Libraries::Full)
        OpenFull(state);
    else
        OpenSafe(state);
}

} // namespace scriptwell
