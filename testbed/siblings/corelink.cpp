// Corelink: the Lua C API of the real Lua 5.4, at the ordinals the modules bind.
#define ZB_BUILDING_SIBLING
#include <lua.hpp>
#include "frame/siblings.h"

// Forwards each call unchanged to real Lua, keeping no state; the registry indexes must match
// because callers' table indexes pass through untranslated.
static_assert(LUA_REGISTRYINDEX == LuaRegistryIndex);

extern "C" {

void CorelinkRegisterGlobal(lua_State* state, const char* name, LuaNativeFunction function)
{
    lua_register(state, name, function);
}

const char* CorelinkCheckLString(lua_State* state, int argument, size_t* length)
{
    return luaL_checklstring(state, argument, length);
}

// Pops the value it stores; nil is not stored and gives LUA_REFNIL.
int CorelinkRef(lua_State* state, int table)
{
    return luaL_ref(state, table);
}

void CorelinkUnref(lua_State* state, int table, int reference)
{
    luaL_unref(state, table, reference);
}

void CorelinkPushValue(lua_State* state, int index)
{
    lua_pushvalue(state, index);
}

int CorelinkRawGetI(lua_State* state, int table, int64_t key)
{
    return lua_rawgeti(state, table, key);
}

void CorelinkSetTop(lua_State* state, int index)
{
    // A negative index counts from the top, so -2 pops one value.
    lua_settop(state, index);
}

const char* CorelinkToLString(lua_State* state, int index, size_t* length)
{
    // Turns a number into a string in place, which confuses lua_next when done to a key.
    return lua_tolstring(state, index, length);
}

} // extern "C"
