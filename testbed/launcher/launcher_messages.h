#pragma once
// The messages the launcher sends a module's HackEntryPoint in a game session, and the data of
// the key message. The testbed states them on its own, as the launcher knows them; the modules
// have their own statement of the same facts, which the testbed never includes.
#include <cstdint>

namespace testbed {

namespace message {
constexpr int Start = 0;    // data: the module's record
constexpr int Launcher = 2; // data: the launcher pointer
constexpr int Key = 4;      // data: KeyMessage
constexpr int DrawScreen = 22;
constexpr int BuildPages = 25;
constexpr int DestroyPages = 29;
constexpr int DrawWorldA = 32;
constexpr int DrawWorldB = 33;
constexpr int LuaState = 37;       // data: the Lua state being prepared
constexpr int AppendPageText = 46; // sent by Peerglass; data: its page text
} // namespace message

struct KeyMessage {
    uint32_t reserved;
    int32_t windowMessage;
    int32_t keyCode;
    uint32_t flags;
};

// Window messages and key flags as the game's window procedure passes them on, and the keys
// that step through the overlay's pages.
constexpr int KeyDownMessage = 256;
constexpr int SystemKeyDownMessage = 260;
constexpr uint32_t AltHeld = 1u << 29;
constexpr uint32_t AlreadyDown = 1u << 30;
constexpr int KeyT = 84;
constexpr int KeyR = 82;

} // namespace testbed
