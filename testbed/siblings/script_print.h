#pragma once
// print for the scripts: Lua's, with what it writes bounded per call and per session.
#include <cstdint>
#include <string_view>

struct lua_State;

namespace scriptwell {

// What print has written in the call running now; the outermost call of a state sets it to 0.
struct CPrinted {
    uint32_t ThisCall = 0;
};

// Makes print a global of the state; data is what it counts the call's output in.
void OpenPrint(lua_State* state, CPrinted* printed);
// A new session: nothing printed yet, nothing cut yet.
void ForgetPrinted();

// Reports a message as the errors of scripts are (Scriptwell's own).
void Report(std::string_view message);

} // namespace scriptwell
