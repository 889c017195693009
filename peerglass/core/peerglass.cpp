// Peerglass's launcher messages.
#include <cstddef>
#include "frame/frame.h"
#include "debug_mode_lua.h"
#include "frame/host.h"
#include "overlay.h"
#include "registry.h"
#include "style.h"

namespace {

// Laid over the data of message 4; the asserts below stop the build if a field that is read moves.
struct KeyMessageData {
    uint32_t Unused;        // 0x00
    int32_t WindowMessage;  // 0x04
    int32_t KeyCode;        // 0x08
    uint32_t Flags;         // 0x0C
};
static_assert(offsetof(KeyMessageData, WindowMessage) == 0x04);
static_assert(offsetof(KeyMessageData, KeyCode) == 0x08);
static_assert(offsetof(KeyMessageData, Flags) == 0x0C);

// Keeps the settings record in the registry, where the page list later looks up its ticked
// settings. Message 0 therefore has to arrive before message 25 builds that list.
void Start(void* data)
{
    ModeRegistry& registry = Registry();
    registry.HackRecord = host::Read<void*>(data, 0);
    registry.Initialised = true;
    ReadOverlayStyle(registry.HackRecord);
    frame::CopyDisplayName("Peerglass");
}

void DrawWorld(void (CDebugMode::*hook)())
{
    // Null stands for the off entry or an empty list, and nothing is drawn then.
    if (CDebugMode* mode = CurrentMode())
        (mode->*hook)();
}

} // namespace

int HandleMessage(int message, void* data)
{
    // Returns 1 for a message handled here and 0 for any other.
    switch (message) {
    case 0:
        Start(data);
        return 1;
    case 4: {
        // Every key message is passed on; CycleModes itself drops key releases, repeats and keys
        // held with Alt.
        const auto* key = static_cast<const KeyMessageData*>(data);
        CycleModes(key->WindowMessage, key->KeyCode, key->Flags);
        return 1;
    }
    case 22:
        DrawOverlay();
        return 1;
    case 25:
        BuildModeList();
        ReservePageText();
        return 1;
    case 29:
        DestroyAllModes();
        ReleasePageText();
        return 1;
    case 32:
        DrawWorld(&CDebugMode::DrawWorldA);
        return 1;
    case 33:
        DrawWorld(&CDebugMode::DrawWorldB);
        return 1;
    case 37:
        RegisterLuaFunctions(host::Read<lua_State*>(data, 0));
        return 1;
    default:
        return 0;
    }
}
