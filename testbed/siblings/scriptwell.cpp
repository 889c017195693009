// Scriptwell: one Lua state per mod that has scripts, every .lua file of the mod's root run in
// it in name order, with the libraries of the launcher's choice and QuitGame. Each call into a
// state runs under an instruction budget (pattern matching and finalizers included: the Lua we
// build counts them) and the state under a memory limit, so a hostile script fails alone.
#define ZB_BUILDING_SIBLING
#include "scriptwell.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <lua.hpp>
#include "frame/platform.h"
#include "frame/siblings.h"
#include "script_libraries.h"

namespace {

using scriptwell::CScriptCall;
using scriptwell::CScriptStateRecord;

constexpr int StatusDone = 0;
constexpr int StatusError = 2;
constexpr int StatusQuit = 3;

// The instructions between two looks at the budget.
constexpr int HookStep = 1000;
// Outside a call (a value converted after it, a finalizer) the state may go this far over its
// limit, so that converting a result never fails for want of memory.
constexpr uint32_t OutsideCallSlack = 1024 * 1024;
// What an allocation the limit refuses costs of the call's budget: Lua collects all garbage
// before it gives up, so a script that catches the memory error and tries again would otherwise
// spend far more time than its instructions count.
constexpr uint32_t RefusedAllocationCost = 100000;
// The warnings of one state that are reported.
constexpr uint32_t MostWarnings = 16;

// A script handle: one .lua file of a mod, run in a thread of its own in the mod's state (kept on
// the state's own stack), so that a script's state is never the state of the record.
struct CScript {
    CScriptStateRecord* Record;
    std::string Path;
    lua_State* Thread;
};

struct ModState {
    CScriptStateRecord Record{};
    std::vector<std::unique_ptr<CScript>> Scripts;
    std::string Warning;  // the pieces of a warning so far
    uint32_t Warnings = 0;  // the warnings reported
};

std::vector<std::unique_ptr<ModState>> states;
std::vector<std::string> errors;

CScriptStateRecord* RecordOf(lua_State* state)
{
    return *static_cast<CScriptStateRecord**>(lua_getextraspace(state));
}

// Freed blocks are spoilt and held back a while before they go, so that code still using a
// collected state (a coroutine) reads garbage instead of a block given out again.
constexpr size_t HeldBackBlocks = 4096;
constexpr size_t HeldBackBytes = 4 * 1024 * 1024;
std::deque<std::pair<void*, size_t>> heldBack;
size_t heldBackBytes = 0;

void FreeOldest()
{
    std::free(heldBack.front().first);
    heldBackBytes -= heldBack.front().second;
    heldBack.pop_front();
}

void Release(void* block, size_t size)
{
    if (!block)
        return;
    std::memset(block, 0xDD, size);
    heldBack.emplace_back(block, size);
    heldBackBytes += size;
    while (heldBack.size() > HeldBackBlocks || heldBackBytes > HeldBackBytes)
        FreeOldest();
}

void FreeHeldBack()
{
    while (!heldBack.empty())
        FreeOldest();
}

void* Allocate(void* data, void* block, size_t oldSize, size_t newSize)
{
    auto* record = static_cast<CScriptStateRecord*>(data);
    const size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        Release(block, held);
        record->MemoryInUse -= static_cast<uint32_t>(held);
        return nullptr;
    }
    const uint64_t limit = uint64_t{scriptwell::MemoryLimit} + (record->Running ? 0 : OutsideCallSlack);
    if (newSize > held && uint64_t{record->MemoryInUse} - held + newSize > limit) {
        record->InstructionsLeft -= std::min(record->InstructionsLeft, RefusedAllocationCost);
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (!moved)
        return nullptr;
    record->MemoryInUse = static_cast<uint32_t>(record->MemoryInUse - held + newSize);
    return moved;
}

// The innermost level that runs Lua code: the hook may be called from inside a C function, a
// pattern match.
int InnermostLuaLevel(lua_State* state)
{
    lua_Debug level{};
    for (int depth = 0; lua_getstack(state, depth, &level); ++depth)
        if (lua_getinfo(state, "l", &level) && level.currentline > 0)
            return depth;
    return 0;
}

// The error text is made with the collector stopped: a step of it could run a finalizer, and
// Lua calls no hook inside a hook, so that finalizer would run unbounded.
void RaiseBudgetError(lua_State* state)
{
    const bool collecting = lua_gc(state, LUA_GCISRUNNING) != 0;
    lua_gc(state, LUA_GCSTOP);
    luaL_where(state, InnermostLuaLevel(state));  // the position of the code that ran too long
    lua_pushfstring(state, "the script ran past its limit of %d instructions", static_cast<int>(scriptwell::InstructionLimit));
    lua_concat(state, 2);
    if (collecting)
        lua_gc(state, LUA_GCRESTART);
    lua_error(state);
}

void CountInstructions(lua_State* state, lua_Debug*)
{
    CScriptStateRecord* record = RecordOf(state);
    const auto counted = static_cast<uint32_t>(lua_gethookcount(state));
    if (record->InstructionsLeft > counted) {
        record->InstructionsLeft -= counted;
        if (counted != HookStep)
            lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, HookStep);
        return;
    }
    // From now on every instruction fails, so a script that catches the error cannot go on.
    record->InstructionsLeft = 0;
    lua_sethook(state, &CountInstructions, LUA_MASKCOUNT, 1);
    RaiseBudgetError(state);
}

void StartBudget(CScriptStateRecord* record, lua_State* thread)
{
    record->InstructionsLeft = scriptwell::InstructionLimit;
    lua_sethook(thread, &CountInstructions, LUA_MASKCOUNT, HookStep);
}

// QuitGame(): the script asks the game to quit. The error ends the script; the flag makes the
// call's status 3 even when the script catches the error.
int QuitGame(lua_State* state)
{
    RecordOf(state)->QuitRequested = 1;
    return luaL_error(state, "the game is quitting");
}

int Panic(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "Scriptwell: unprotected Lua error: %s\n", message ? message : "(not a text)");
    return 0;
}

void Report(std::string_view message)
{
    const std::string& text = errors.emplace_back(message.substr(0, scriptwell::ErrorTextLimit));
    std::fprintf(stderr, "Scriptwell: %s\n", text.c_str());
}

// Lua's warnings (a script's warn, an error in a finalizer: "error in __gc (...)") are reported
// as errors are, the first MostWarnings of a state only, so that a script that warns in a loop
// fills neither the error list nor the error stream; control messages ("@on") are not warnings.
void Warn(void* data, const char* piece, int continued)
{
    auto* mod = static_cast<ModState*>(data);
    const size_t room = scriptwell::ErrorTextLimit - std::min(mod->Warning.size(), scriptwell::ErrorTextLimit);
    mod->Warning.append(piece, std::min(std::strlen(piece), room));
    if (continued)
        return;
    if (!mod->Warning.empty() && mod->Warning[0] != '@' && mod->Warnings < MostWarnings) {
        ++mod->Warnings;
        Report(mod->Warning);
    }
    mod->Warning.clear();
}

// Runs the value on top of the state's stack for the script; an outermost call gets a fresh
// instruction budget.
int Call(CScript* script, const char* purpose, int arguments, int results, int handler)
{
    CScriptStateRecord* record = script->Record;
    CScriptCall call{record->Running, purpose, record->Running ? record->Running->Depth + 1 : 0, script};
    if (!call.Outer)
        StartBudget(record, script->Thread);
    record->Running = &call;
    const int status = lua_pcall(script->Thread, arguments, results, handler);
    record->Running = call.Outer;
    if (record->QuitRequested)
        return StatusQuit;
    return status == LUA_OK ? StatusDone : StatusError;
}

// The error value on top of the stack, reported and popped.
void ReportError(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    Report(message ? message : std::string("(error object is a ") + luaL_typename(state, -1) + " value)");
    lua_pop(state, 1);
}

std::vector<std::string> ScriptFiles(const char* root)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".lua")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ModState* StateOf(lua_State* state)
{
    for (const auto& mod : states)
        if (mod->Record.State == state)
            return mod.get();
    return nullptr;
}

} // namespace

extern "C" {

lua_State* ScriptwellScriptState(void* script)
{
    return static_cast<CScript*>(script)->Thread;
}

int ScriptwellProtectedCall(void* script, int arguments, int results, int handler)
{
    return Call(static_cast<CScript*>(script), "call", arguments, results, handler);
}

ZB_EXPORT lua_State* ScriptwellOpenMod(const char* root, scriptwell::Libraries libraries)
{
    const std::vector<std::string> names = ScriptFiles(root);
    if (names.empty())
        return nullptr;
    auto mod = std::make_unique<ModState>();
    lua_State* state = lua_newstate(&Allocate, &mod->Record);
    if (!state)
        return nullptr;
    mod->Record.State = state;
    *static_cast<CScriptStateRecord**>(lua_getextraspace(state)) = &mod->Record;
    lua_atpanic(state, &Panic);
    lua_setwarnf(state, &Warn, mod.get());
    scriptwell::OpenLibraries(state, libraries);
    lua_register(state, "QuitGame", &QuitGame);
    if (!lua_checkstack(state, static_cast<int>(names.size()))) {
        lua_close(state);
        return nullptr;
    }
    for (const std::string& name : names)
        mod->Scripts.push_back(std::make_unique<CScript>(CScript{&mod->Record, std::string(root) + "/" + name, lua_newthread(state)}));
    states.push_back(std::move(mod));
    return state;
}

// Text chunks only: precompiled chunks can break Lua's own checks.
ZB_EXPORT void ScriptwellRunScripts(lua_State* state)
{
    ModState* mod = StateOf(state);
    if (!mod)
        return;
    for (const auto& script : mod->Scripts) {
        if (luaL_loadfilex(script->Thread, script->Path.c_str(), "t") != LUA_OK) {
            ReportError(script->Thread);
            continue;
        }
        const int status = Call(script.get(), "load", 0, 0, 0);
        if (status == StatusQuit)
            platform::EndProcess(0);
        if (status == StatusError)
            ReportError(script->Thread);
    }
}

// Each script is compiled in a state of its own under the session's memory limit, so none
// depends on another having been compiled.
ZB_EXPORT void ScriptwellCompileMod(const char* root, ScriptwellCompiledFn compiled, void* data)
{
    for (const std::string& name : ScriptFiles(root)) {
        const std::string path = std::string(root) + "/" + name;
        CScriptStateRecord record{};
        lua_State* state = lua_newstate(&Allocate, &record);
        if (!state) {
            compiled(path.c_str(), "not enough memory", data);
            continue;
        }
        record.State = state;
        *static_cast<CScriptStateRecord**>(lua_getextraspace(state)) = &record;
        lua_atpanic(state, &Panic);
        const bool loaded = luaL_loadfilex(state, path.c_str(), "t") == LUA_OK;
        const char* message = loaded ? nullptr : lua_tostring(state, -1);
        compiled(path.c_str(), loaded ? nullptr : message ? message : "(error object is not a text)", data);
        lua_close(state);
    }
    FreeHeldBack();
}

// Closing runs the finalizers still due, under a fresh budget: a finalizer that never ends
// fails like any other code, and closing cannot hang.
ZB_EXPORT void ScriptwellCloseAll()
{
    for (const auto& mod : states) {
        StartBudget(&mod->Record, mod->Record.State);
        lua_close(mod->Record.State);
    }
    FreeHeldBack();
    states.clear();
    errors.clear();
}

ZB_EXPORT lua_State* ScriptwellState(unsigned index)
{
    return index < states.size() ? states[index]->Record.State : nullptr;
}

ZB_EXPORT const char* ScriptwellError(unsigned index)
{
    return index < errors.size() ? errors[index].c_str() : nullptr;
}

// What other modules left on the scripts' stacks between their calls.
ZB_EXPORT int ScriptwellValuesLeft()
{
    int count = 0;
    for (const auto& mod : states)
        for (const auto& script : mod->Scripts)
            count += lua_gettop(script->Thread);
    return count;
}

// References live at integer keys past Lua's own; a released one holds the next free key.
ZB_EXPORT int ScriptwellRegistryReferences(lua_State* state)
{
    int count = 0;
    lua_pushnil(state);
    while (lua_next(state, LUA_REGISTRYINDEX)) {
        if (lua_isinteger(state, -2) && lua_tointeger(state, -2) > LUA_RIDX_LAST && lua_type(state, -1) != LUA_TNUMBER)
            ++count;
        lua_pop(state, 1);
    }
    return count;
}

} // extern "C"
