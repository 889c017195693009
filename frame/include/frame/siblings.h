#pragma once
// The sibling modules' functions the modules call.
#include <cstddef>
#include <cstdint>
#include "frame/callconv.h"
#include "frame/forgekit.h"

#if defined(ZB_BUILDING_SIBLING)
#define SIBLING_API ZB_EXPORT
#elif defined(_WIN32)
#define SIBLING_API __declspec(dllimport)
#else
#define SIBLING_API
#endif

struct lua_State;
using LuaNativeFunction = int (*)(lua_State*);

// Lua's pseudo-index of its registry (Lua 5.3 and 5.4 with the default stack limit).
constexpr int LuaRegistryIndex = -1001000;

extern "C" {
// Lexicant: the name text of a name key, or null when it knows none.
SIBLING_API const char* LexicantName(const NameKey* key);
// Waylore: the name of a road.
SIBLING_API const char* WayloreRoadName(const void* road);
// Waylore: the name of a road segment.
SIBLING_API const char* WayloreSegmentName(const void* segment);

// Corelink: the Lua C API of the Lua the launcher's scripting modules carry.
SIBLING_API void CorelinkRegisterGlobal(lua_State* state, const char* name, LuaNativeFunction function);
SIBLING_API const char* CorelinkCheckLString(lua_State* state, int argument, size_t* length);
SIBLING_API int CorelinkRef(lua_State* state, int table);
SIBLING_API void CorelinkUnref(lua_State* state, int table, int reference);
SIBLING_API void CorelinkPushValue(lua_State* state, int index);
SIBLING_API int CorelinkRawGetI(lua_State* state, int table, int64_t key);
SIBLING_API void CorelinkSetTop(lua_State* state, int index);
SIBLING_API const char* CorelinkToLString(lua_State* state, int index, size_t* length);

// Scriptwell: the Lua state of one of its scripts, and a protected call in it of the value on
// top of the stack. Status 0: done; 2: an error, its value left as the result; 3: a script
// asked the game to quit.
SIBLING_API lua_State* ScriptwellScriptState(void* script);
SIBLING_API int ScriptwellProtectedCall(void* script, int arguments, int results, int handler);
}

// Tallyman: GetLevels, the number of levels the game has, exported only under the game
// compiler's decorated name for unsigned int GetLevels(); modules bind it by that name at run
// time, only when Tallyman is loaded.
using GetLevelsFunction = unsigned int (*)();
constexpr char GetLevelsName[] = "?GetLevels@@YAIXZ";
