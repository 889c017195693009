#pragma once
// Pages that mod scripts add with the Lua function "AddDebugMode": every draw calls the script's
// function and shows the text it returns under the header line.
#include <cstdint>
#include <string>
#include <vector>
#include "frame/siblings.h"
#include "peerglass/debug_mode.h"

class CDebugModeLua : public CDebugMode {
public:
    CDebugModeLua(std::wstring name, void* script);
    // Releases the function's reference.
    ~CDebugModeLua();
    void* DeletingDestructor(unsigned flags) override { return Destroy(this, flags); }
    const wchar_t* GetName() override;
    void WriteText(PageText& text) override;

    std::wstring Name;
    void* Script;              // Scriptwell's handle of the script that added the page
    lua_State* ReferenceState; // the state through which the reference is released
    int32_t FunctionReference; // the function's reference in the Lua registry; -1: none
};
static_assert(sizeof(CDebugModeLua) == 44);

// At unload without message 29: frees the Lua pages the list still holds and takes them out.
void FreeLuaPagesLeft(std::vector<CDebugMode*>& list);

// Message 37: makes "AddDebugMode" a global function of the Lua state being prepared.
void RegisterLuaFunctions(lua_State* state);
