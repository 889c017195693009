#pragma once
// The Lua libraries a mod's scripts get.
#include "scriptwell.h"

struct lua_State;

namespace scriptwell {

// Opens the set's libraries in the state. Either set leaves the instruction budget in charge
// of the state's hook.
void OpenLibraries(lua_State* state, Libraries set);

} // namespace scriptwell
