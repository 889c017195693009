#pragma once
// The testbed's side of Scriptwell: what the launcher and the tests call by name, and the
// per-state record the modules read from a Lua state's extra space.
#include <cstddef>
#include <cstdint>
#include "frame/callconv.h"

struct lua_State;

namespace scriptwell {

// The limits every script call runs under: a load of a script or one protected call.
constexpr uint32_t InstructionLimit = 10000000;     // Lua instructions per call
constexpr uint32_t MemoryLimit = 32u * 1024 * 1024; // bytes per Lua state
// All states of a session together hold at most SessionMemoryLimit bytes; the first
// MostOwnShares states have OwnShare bytes of it each that no other state can take.
constexpr uint32_t SessionMemoryLimit = 512u * 1024 * 1024;
constexpr uint32_t OwnShare = 1024 * 1024;
constexpr uint32_t MostOwnShares = 256;
static_assert(uint64_t {MostOwnShares} * OwnShare <= SessionMemoryLimit);
// The largest script file that is run, in bytes.
constexpr uint32_t ScriptFileLimit = 1024 * 1024;
// What print writes at most in one call and in the whole session, in bytes.
constexpr uint32_t PrintLimitPerCall = 4096;
constexpr uint32_t PrintLimitPerSession = 1024 * 1024;
// The most text of a script error kept for the launcher, in bytes.
constexpr size_t ErrorTextLimit = 512;

// The libraries a mod's scripts get (docs/lua-pages.md): the safe set, or Lua's full standard
// library for mods the user trusts.
enum class Libraries : int { Safe = 0, Full = 1 };

struct CScriptCall;

// A Lua state's record; the state's extra space holds its address.
struct CScriptStateRecord {
    lua_State* State;          // 0x00 the state itself, through which references are released; each
                               // script runs in a thread of its own in it
    uint32_t MemoryInUse;      // 0x04 bytes the state holds
    uint32_t InstructionsLeft; // 0x08 of the running call's budget
    uint32_t QuitRequested;    // 0x0C set by QuitGame
    CScriptCall* Running;      // 0x10 the call running in the state, or null
};
static_assert(offsetof(CScriptStateRecord, State) == 0x00);
static_assert(offsetof(CScriptStateRecord, MemoryInUse) == 0x04);
static_assert(offsetof(CScriptStateRecord, InstructionsLeft) == 0x08);
static_assert(offsetof(CScriptStateRecord, QuitRequested) == 0x0C);
static_assert(offsetof(CScriptStateRecord, Running) == 0x10);

// One entry into a state's Lua code, on behalf of one script.
struct CScriptCall {
    CScriptCall* Outer;  // 0x00 the call this one runs inside, or null
    const char* Purpose; // 0x04 "load" or "call"
    uint32_t Depth;      // 0x08 0 for an outermost call
    void* Script;        // 0x0C the script handle
};
static_assert(offsetof(CScriptCall, Outer) == 0x00);
static_assert(offsetof(CScriptCall, Purpose) == 0x04);
static_assert(offsetof(CScriptCall, Depth) == 0x08);
static_assert(offsetof(CScriptCall, Script) == 0x0C);

} // namespace scriptwell

// Scriptwell's testbed interface, exported by name. The launcher reaches it only when Scriptwell
// is loaded.
extern "C" {
// Opens the Lua state of a mod whose root folder holds .lua files, with the libraries of the set
// and QuitGame; null for a mod without scripts.
using ScriptwellOpenModFn = lua_State* (*)(const char* root, scriptwell::Libraries libraries);
// Runs the mod's scripts in the order of their file names; a script that fails is reported and
// the next one runs.
using ScriptwellRunScriptsFn = void (*)(lua_State* state);
// Closes every state; the finalizers it runs share one instruction budget per state.
using ScriptwellCloseAllFn = void (*)();
// The open states in the order of their mods; null past the last.
using ScriptwellStateFn = lua_State* (*)(unsigned index);
// The errors the scripts raised so far, "script: message" each; null past the last.
using ScriptwellErrorFn = const char* (*)(unsigned index);
// The values other modules keep referenced in the state's registry.
using ScriptwellRegistryReferencesFn = int (*)(lua_State* state);
// The values left on the stacks of every script's state between calls.
using ScriptwellValuesLeftFn = int (*)();
// Compiles, without running, each script of the mod that a session would run, in that order, as
// the session loads it; COMPILED gets the script's path and Lua's message, null when it compiles.
using ScriptwellCompiledFn = void (*)(const char* path, const char* error, void* data);
using ScriptwellCompileModFn = void (*)(const char* root, ScriptwellCompiledFn compiled, void* data);
}
