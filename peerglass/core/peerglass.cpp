// Peerglass's launcher messages.
#include "frame/frame.h"
#include "debug_mode_lua.h"
#include "frame/host.h"
#include "frame/host_facts.h"
#include "overlay.h"
#include "registry.h"
#include "style.h"

namespace {

// The message data begins with a pointer to the launcher's record. It is stored here because
// BuildModeList later looks up the page settings through it.
void Start(void* data)
{
    ModeRegistry& registry = Registry();
    registry.HackRecord = host::Read<void*>(data, 0);
    registry.Initialised = true;
    ReadOverlayStyle(registry.HackRecord);
    frame::CopyDisplayName("Peerglass");
}

// The hook is a member pointer, so both world messages share this check; on the off entry or an
// empty list nothing is called.
void DrawWorld(void (CDebugMode::*hook)())
{
    if (CDebugMode* mode = CurrentMode())
        (mode->*hook)();
}

} // namespace

// Answers 1 for a message handled here and 0 for any other.
int HandleMessage(int message, void* data)
{
    switch (message) {
    case host::MessageStart: Start(data); return 1;
    case host::MessageKey: {
        const auto* key = static_cast<const host::KeyMessageData*>(data);
        CycleModes(key->WindowMessage, key->KeyCode, key->Flags);
        return 1;
    }
    case host::MessageDrawScreen: DrawOverlay(); return 1;
    case host::MessageBuildPages:
        BuildModeList();
        ReservePageText();
        return 1;
    // CurrentModeIndex keeps its value, but CurrentMode checks it against the emptied list, so a
    // later draw finds no page.
    case host::MessageDestroyPages:
        DestroyAllModes();
        ReleasePageText();
        return 1;
    case host::MessageDrawWorldA: DrawWorld(&CDebugMode::DrawWorldA); return 1;
    case host::MessageDrawWorldB: DrawWorld(&CDebugMode::DrawWorldB); return 1;
    case host::MessageLuaState: RegisterLuaFunctions(host::Read<lua_State*>(data, 0)); return 1;
    default: return 0;
    }
}
