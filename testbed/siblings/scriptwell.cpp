// Scriptwell: one Lua state per mod that has scripts, every .lua file of the mod's root run in
// it in name order, with the libraries of the launcher's choice, a bounded print and QuitGame.
// Each call into a state runs under an instruction budget (the loading of a script, pattern
// matching, the work of library functions and finalizers included: the Lua we build counts
// them) and the state under a memory limit within the session's, so a hostile script fails
// alone.
#define ZB_BUILDING_SIBLING
#include "scriptwell.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <lua.hpp>
#include "frame/platform.h"
#include "frame/siblings.h"
#include "script_libraries.h"
#include "script_memory.h"
#include "script_print.h"

namespace {

using scriptwell::CPrinted;
using scriptwell::CScriptCall;
using scriptwell::CScriptStateRecord;
using scriptwell::CStateMemory;
using scriptwell::Report;

constexpr int StatusDone = 0;
constexpr int StatusError = 2;
constexpr int StatusQuit = 3;

// The instructions between two looks at the budget.
constexpr int HookStep = 1000;
// The warnings of one state that are reported.
constexpr uint32_t MostWarnings = 16;

// A script handle: one .lua file of a mod, run in a thread of its own in the mod's state (kept on
// the state's own stack), so that a script's state is never the state of the record.
struct ModState;

struct CScript {
    ModState* Mod;
    std::string Path;
    lua_State* Thread;
};

struct ModState {
    CScriptStateRecord Record {};
    CStateMemory Memory {&Record};
    CPrinted Printed;
    std::vector<std::unique_ptr<CScript>> Scripts;
    std::string Warning;   // the pieces of a warning so far
    uint32_t Warnings = 0; // the warnings reported
};

std::vector<std::unique_ptr<ModState>> states;
std::vector<std::string> errors;

CScriptStateRecord* RecordOf(lua_State* state)
{
    return *static_cast<CScriptStateRecord**>(lua_getextraspace(state));
}

// The innermost level that runs Lua code: the hook may be called from inside a C function, a
// pattern match.
int InnermostLuaLevel(lua_State* state)
{
    lua_Debug level {};
    for (int depth = 0; lua_getstack(state, depth, &level); ++depth)
        if (lua_getinfo(state, "l", &level) && level.currentline > 0)
            return depth;
    return 0;
}

ModState* ModOf(lua_State* state);

// The error text is made with the collector stopped: a step of it could run a finalizer, and
// Lua calls no hook inside a hook, so that finalizer would run unbounded. Its allocations may go
// past the limits, so that a state at its memory limit still gets this error, and the collector
// is always started again.
void RaiseBudgetError(lua_State* state)
{
    CStateMemory& memory = ModOf(state)->Memory;
    const bool collecting = lua_gc(state, LUA_GCISRUNNING) != 0;
    lua_gc(state, LUA_GCSTOP);
    memory.Slack = true;
    luaL_where(state, InnermostLuaLevel(state)); // the position of the code that ran too long
    lua_pushfstring(
        state, "the script ran past its limit of %d instructions", static_cast<int>(scriptwell::InstructionLimit));
    lua_concat(state, 2);
    memory.Slack = false;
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

void StartBudget(ModState& mod, lua_State* thread)
{
    mod.Printed.ThisCall = 0;
    mod.Record.InstructionsLeft = scriptwell::InstructionLimit;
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

// Lua's warnings (a script's warn, an error in a finalizer: "error in __gc (...)") are reported
// as errors are, the first MostWarnings of a state only, so that a script that warns in a loop
// fills neither the error list nor the error stream; control messages ("@on") are not warnings.
void Warn(void* data, const char* piece, int continued)
{
    auto* mod = static_cast<ModState*>(data);
    const size_t room = scriptwell::ErrorTextLimit - std::min(mod->Warning.size(), scriptwell::ErrorTextLimit);
    mod->Warning.append(piece, strnlen(piece, room));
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
    CScriptStateRecord* record = &script->Mod->Record;
    CScriptCall call {record->Running, purpose, record->Running ? record->Running->Depth + 1 : 0, script};
    if (!call.Outer)
        StartBudget(*script->Mod, script->Thread);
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

// The mod's state of any thread of it.
ModState* ModOf(lua_State* state)
{
    return StateOf(RecordOf(state)->State);
}

// Reads a script's text whole; false, with a message, when it cannot be run.
bool ReadScript(const std::string& path, std::string& text, std::string& problem)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        problem = path + ": cannot read the script: " + error.message();
        return false;
    }
    if (size > scriptwell::ScriptFileLimit) {
        // std::to_string would bring a symbol of its own that keeps the module from being unloaded
        char sizes[96];
        std::snprintf(sizes, sizeof sizes, ": the script is %llu bytes, past the limit of %u bytes",
            static_cast<unsigned long long>(size), static_cast<unsigned>(scriptwell::ScriptFileLimit));
        problem = path + sizes;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file.bad())
        return true;
    problem = path + ": cannot read the script";
    return false;
}

// Where Lua's own file loader starts the text: after a UTF-8 byte order mark, and at the end of
// a first line that starts with '#' (the line's end is kept, so that line numbers stay true).
size_t ChunkStart(const std::string& text)
{
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (start < text.size() && text[start] == '#')
        start = std::min(text.find('\n', start), text.size());
    return start;
}

struct CScriptText {
    const std::string* Text;
    const char* ChunkName;
};

// Compiles and runs a script's text, within the call's budget: compiling costs an instruction a
// byte, as load's does.
int LoadAndRun(lua_State* thread)
{
    const auto* script = static_cast<const CScriptText*>(lua_touserdata(thread, 1));
    const size_t start = ChunkStart(*script->Text);
    const size_t size = script->Text->size() - start;
    lua_countsteps(thread, size);
    if (luaL_loadbufferx(thread, script->Text->data() + start, size, script->ChunkName, "t") != LUA_OK)
        return lua_error(thread);
    lua_call(thread, 0, 0);
    return 0;
}

} // namespace

namespace scriptwell {

void Report(std::string_view message)
{
    const std::string& text = errors.emplace_back(message.substr(0, ErrorTextLimit));
    std::fprintf(stderr, "Scriptwell: %s\n", text.c_str());
}

} // namespace scriptwell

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
    scriptwell::GiveShare(mod->Memory);
    lua_State* state = lua_newstate(&scriptwell::Allocate, &mod->Memory);
    if (!state) {
        scriptwell::TakeBackShare(mod->Memory);
        return nullptr;
    }
    mod->Record.State = state;
    *static_cast<CScriptStateRecord**>(lua_getextraspace(state)) = &mod->Record;
    lua_atpanic(state, &Panic);
    lua_setwarnf(state, &Warn, mod.get());
    scriptwell::OpenLibraries(state, libraries);
    scriptwell::OpenPrint(state, &mod->Printed);
    lua_register(state, "QuitGame", &QuitGame);
    if (!lua_checkstack(state, static_cast<int>(names.size()))) {
        lua_close(state);
        scriptwell::TakeBackShare(mod->Memory);
        return nullptr;
    }
    for (const std::string& name : names)
        mod->Scripts.push_back(
            std::make_unique<CScript>(CScript {mod.get(), std::string(root) + "/" + name, lua_newthread(state)}));
    states.push_back(std::move(mod));
    return state;
}

// Text chunks only: precompiled chunks can break Lua's own checks. A script is read whole, up to
// ScriptFileLimit bytes, and compiled and run in one call, within its budget.
ZB_EXPORT void ScriptwellRunScripts(lua_State* state)
{
    ModState* mod = StateOf(state);
    if (!mod)
        return;
    for (const auto& script : mod->Scripts) {
        std::string text;
        std::string problem;
        if (!ReadScript(script->Path, text, problem)) {
            Report(problem);
            continue;
        }
        const std::string chunkName = "@" + script->Path;
        CScriptText chunk {&text, chunkName.c_str()};
        lua_pushcfunction(script->Thread, &LoadAndRun);
        lua_pushlightuserdata(script->Thread, &chunk);
        const int status = Call(script.get(), "load", 1, 0, 0);
        if (status == StatusQuit)
            platform::EndProcess(0);
        if (status == StatusError)
            ReportError(script->Thread);
    }
}

// Each script is compiled in a state of its own under the session's memory limits, so none
// depends on another having been compiled; a file past the size limit is refused as a session
// refuses it.
ZB_EXPORT void ScriptwellCompileMod(const char* root, ScriptwellCompiledFn compiled, void* data)
{
    for (const std::string& name : ScriptFiles(root)) {
        const std::string path = std::string(root) + "/" + name;
        std::string text;
        std::string problem;
        if (!ReadScript(path, text, problem)) {
            compiled(path.c_str(), problem.c_str(), data);
            continue;
        }
        CScriptStateRecord record {};
        CStateMemory memory {&record};
        scriptwell::GiveShare(memory);
        lua_State* state = lua_newstate(&scriptwell::Allocate, &memory);
        if (!state) {
            scriptwell::TakeBackShare(memory);
            compiled(path.c_str(), "not enough memory", data);
            continue;
        }
        record.State = state;
        *static_cast<CScriptStateRecord**>(lua_getextraspace(state)) = &record;
        lua_atpanic(state, &Panic);
        // Compiled from the text as read, the way a session's LoadAndRun compiles it.
        const std::string chunkName = "@" + path;
        const size_t start = ChunkStart(text);
        const bool loaded
            = luaL_loadbufferx(state, text.data() + start, text.size() - start, chunkName.c_str(), "t") == LUA_OK;
        const char* message = loaded ? nullptr : lua_tostring(state, -1);
        compiled(path.c_str(), loaded ? nullptr : message ? message : "(error object is not a text)", data);
        lua_close(state);
        scriptwell::TakeBackShare(memory);
    }
    scriptwell::FreeHeldBack();
}

// Closing runs the finalizers still due, under a fresh budget: a finalizer that never ends
// fails like any other code, and closing cannot hang.
ZB_EXPORT void ScriptwellCloseAll()
{
    for (const auto& mod : states) {
        StartBudget(*mod, mod->Record.State);
        lua_close(mod->Record.State);
        scriptwell::TakeBackShare(mod->Memory);
    }
    scriptwell::FreeHeldBack();
    scriptwell::ForgetPrinted();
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
