#include "debug_mode_lua.h"
#include <cstring>
#include <string>
#include <vector>
#include "frame/contained.h"
#include "frame/host.h"
#include "page_text_forms.h"
#include "registry.h"
#include "sibling_binding.h"
#include "widened_text.h"

namespace {

constexpr int32_t NoReference = -1;
constexpr int QuitStatus = 3;

// What Peerglass keeps of the pages scripts add is bounded, whatever the scripts do: a name is
// cut after MostNameCharacters characters, and at most MostLuaPages pages are alive at a time
// (docs/lua-pages.md gives the figures). Of those, the first MostOwnPageShares mods' states to add
// a page have OwnPageShare pages each that no other mod can take; the rest are shared, first come
// first served. Past its share and the shared room a mod's AddDebugMode adds nothing.
constexpr size_t MostNameCharacters = 255;
constexpr size_t MostLuaPages = 1024;
constexpr size_t OwnPageShare = 2;
constexpr size_t MostOwnPageShares = 256;
constexpr size_t SharedPages = MostLuaPages - OwnPageShare * MostOwnPageShares;

// The Lua pages alive now, and the table pointer they share (known once one was made).
size_t luaPagesAlive = 0;
const void* luaPageTable = nullptr;

// The pages alive now of each state that has its own share, in the order the states added their
// first page, and of the shared room; forgotten when no Lua page is left.
struct CModPages {
    lua_State* State;
    size_t Pages;
};
CModPages modPages[MostOwnPageShares] = {};
size_t modsWithShares = 0;
size_t sharedPagesUsed = 0;

// The state's entry, given one while shares are left; null for a state without its own share.
CModPages* OwnShareOf(lua_State* state)
{
    for (size_t i = 0; i < modsWithShares; ++i)
        if (modPages[i].State == state)
            return &modPages[i];
    if (modsWithShares == MostOwnPageShares)
        return nullptr;
    modPages[modsWithShares] = CModPages {state, 0};
    return &modPages[modsWithShares++];
}

bool RoomForPage(lua_State* state)
{
    const CModPages* mod = OwnShareOf(state);
    return (mod && mod->Pages < OwnPageShare) || sharedPagesUsed < SharedPages;
}

// A page of the state's counts in its own share while that has room, else in the shared room.
void CountPage(lua_State* state, bool added)
{
    CModPages* mod = OwnShareOf(state);
    if (!mod) {
        added ? ++sharedPagesUsed : --sharedPagesUsed;
        return;
    }
    if (!added)
        --mod->Pages;
    if (mod->Pages >= OwnPageShare)
        added ? ++sharedPagesUsed : --sharedPagesUsed;
    if (added)
        ++mod->Pages;
}

// Scriptwell's record of a Lua state, whose address lies in the pointer-sized extra space just
// before the state.
constexpr uint32_t RecordReferenceState = 0; // the state that releases references
constexpr uint32_t RecordRunningCall = 16;   // the call running in the state
constexpr uint32_t CallScript = 12;          // the script the call runs for

const void* StateRecord(lua_State* state)
{
    return host::Read<const void*>(reinterpret_cast<const unsigned char*>(state) - sizeof(void*), 0);
}

// The new page of the mod's state, registered; null when it could not be made or the list could not
// take it (the registry then destroys it).
CDebugModeLua* NewRegisteredPage(const char* name, void* script, lua_State* modState)
{
    if (luaPagesAlive >= MostLuaPages || !RoomForPage(modState))
        return nullptr;
    CDebugModeLua* page = nullptr;
    if (!frame::Contained([&] {
            const std::string cut(name, strnlen(name, MostNameCharacters));
            page = new CDebugModeLua(NarrowToWide(cut.c_str()), script);
        }))
        return nullptr;
    luaPageTable = *reinterpret_cast<const void* const*>(page);
    page->ReferenceState = modState;
    CountPage(modState, true);
    RegisterDebugMode(page);
    const auto& list = Registry().ModeList;
    return !list.empty() && list.back() == page ? page : nullptr;
}

// AddDebugMode(name, fn). Lua code that runs outside any call of Scriptwell's (a finalizer
// while a state closes) belongs to no script and adds nothing.
int AddDebugMode(lua_State* state)
{
    if (!Registry().Initialised)
        return 0;
    const void* record = StateRecord(state);
    const void* call = host::Read<const void*>(record, RecordRunningCall);
    const char* name = BOUND(CorelinkCheckLString)(state, 1, nullptr);
    if (!call)
        return 0;
    CDebugModeLua* page = NewRegisteredPage(
        name, host::Read<void*>(call, CallScript), host::Read<lua_State*>(record, RecordReferenceState));
    if (!page)
        return 0;
    BOUND(CorelinkPushValue)(state, 2);
    page->FunctionReference = BOUND(CorelinkRef)(state, LuaRegistryIndex);
    return 0;
}

// Removes the page function's result from the script's stack when the text is written, also
// when writing it fails.
class CResultOnStack {
public:
    explicit CResultOnStack(lua_State* state) : state_(state) { }
    ~CResultOnStack() { BOUND(CorelinkSetTop)(state_, -2); }
    CResultOnStack(const CResultOnStack&) = delete;
    CResultOnStack& operator=(const CResultOnStack&) = delete;

private:
    lua_State* state_;
};

} // namespace

CDebugModeLua::CDebugModeLua(std::wstring name, void* script)
        : Name(std::move(name)), Script(script), ReferenceState(nullptr), FunctionReference(NoReference)
{
    ++luaPagesAlive;
}

CDebugModeLua::~CDebugModeLua()
{
    --luaPagesAlive;
    if (ReferenceState)
        CountPage(ReferenceState, false);
    if (!luaPagesAlive) {
        modsWithShares = 0;
        sharedPagesUsed = 0;
    }
    if (FunctionReference == NoReference)
        return;
    BOUND(CorelinkUnref)(ReferenceState, LuaRegistryIndex, FunctionReference);
    FunctionReference = NoReference;
}

const wchar_t* CDebugModeLua::GetName()
{
    return Name.c_str();
}

// The whole text is shown, however long: the state's memory limit bounds it. It is read while
// the result is on the stack, which keeps it alive.
void CDebugModeLua::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    auto scriptState = BOUND(ScriptwellScriptState);
    if (!scriptState)
        return; // the state came from another scripting module than Scriptwell
    lua_State* state = scriptState(Script);
    BOUND(CorelinkRawGetI)(state, LuaRegistryIndex, FunctionReference);
    if (BOUND(ScriptwellProtectedCall)(Script, 0, 1, 0) == QuitStatus)
        platform::EndProcess(0);
    const CResultOnStack result(state);
    const WidenedText shown(BOUND(CorelinkToLString)(state, -1, nullptr));
    text << shown.Text() << L"\n";
}

// The pages' references are dropped, not released: by the time the module is unloaded the
// scripts' states are closed, and Corelink may be gone. Other modules' pages are left alone,
// their code may be gone too.
void FreeLuaPagesLeft(std::vector<CDebugMode*>& list)
{
    std::erase_if(list, [](CDebugMode* page) {
        if (!page || !luaPageTable || *reinterpret_cast<const void* const*>(page) != luaPageTable)
            return false;
        static_cast<CDebugModeLua*>(page)->FunctionReference = NoReference;
        page->DeletingDestructor(1);
        return true;
    });
}

void RegisterLuaFunctions(lua_State* state)
{
    if (auto registerGlobal = BOUND(CorelinkRegisterGlobal))
        registerGlobal(state, "AddDebugMode", &AddDebugMode);
}
