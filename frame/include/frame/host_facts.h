#pragma once
// What every module knows of the launcher and the game alike: the messages HackEntryPoint
// gets, the key message and its keys, the launcher's record, the story levels and the font
// objects' virtual slots. Each module's own host layouts stay with the module. C headers only,
// so that the modules built in the game compiler's ABI, which have no C++ library, include it
// too.
#include <stddef.h>
#include <stdint.h>

namespace host {

// The messages of a game session, by number; a module returns 0 for one it does not handle.
enum LauncherMessage : int {
    MessageStart = 0,    // data: the module's launcher record
    MessageLauncher = 2, // data: the launcher pointer
    MessageKey = 4,      // data: KeyMessageData
    MessageDrawScreen = 22,
    MessageBuildPages = 25,
    MessageDestroyPages = 29,
    MessageDrawWorldA = 32,
    MessageDrawWorldB = 33,
    MessageLuaState = 37,       // data: the Lua state being prepared
    MessageAppendPageText = 46, // sent by Peerglass; data: the PageText to append to
    MessageRegisterPages = 47,  // sent by Peerglass: register pages now
};

// Message 4's data.
struct KeyMessageData {
    uint32_t Unused;       // 0x00
    int32_t WindowMessage; // 0x04
    int32_t KeyCode;       // 0x08
    uint32_t Flags;        // 0x0C
};
static_assert(offsetof(KeyMessageData, WindowMessage) == 0x04);
static_assert(offsetof(KeyMessageData, KeyCode) == 0x08);
static_assert(offsetof(KeyMessageData, Flags) == 0x0C);

// The window messages and flags of a key message, and the keys that step through the pages.
constexpr int KeyDown = 256;
constexpr int SystemKeyDown = 260;
constexpr uint32_t AltHeld = 1u << 29;
constexpr uint32_t AlreadyDown = 1u << 30;
constexpr int KeyT = 84;
constexpr int KeyR = 82;

// LauncherData's launcher pointer, and the launcher record's internal name and a setting
// record's value.
constexpr uint32_t LauncherPointerOffset = 0x3082C;
constexpr uint32_t RecordInternalNameOffset = 562;
constexpr uint32_t SettingValueOffset = 264;

// CurrentEdition's number for the Demo edition. Address rows list the editions as English,
// Demo, International, Best Seller Series (EditionRow).
constexpr int DemoEdition = 3;

// The story levels of the game; a level index of this or more is none of them.
constexpr uint32_t StoryLevelCount = 7;

// The virtual slots of the game's font objects.
namespace font_slot {
constexpr int Size = 3;
constexpr int MetricFive = 5;
constexpr int MetricSix = 6;
constexpr int TextHeight = 7;
constexpr int TextWidth = 8;
constexpr int DrawText = 9;
constexpr int SetColour = 13;
} // namespace font_slot

} // namespace host
