#pragma once
// Briskgate's state and the code the game runs through its patches.
#include <cstdint>

// Symbols the handlers reach directly, relative to their own code, not through the loader.
#if defined(_WIN32)
#define BG_LOCAL
#else
#define BG_LOCAL __attribute__((visibility("hidden")))
#endif

extern "C" {

// Fixed on message 0 before any patch exists; the handlers only read them.
BG_LOCAL extern int32_t ChosenLevel;
BG_LOCAL extern int32_t ChosenMission;
BG_LOCAL extern uint32_t ResumeAddress;

// Asks the game to leave its front end and start the chosen level and mission.
BG_LOCAL void StartChosenLevel();

// Patch handlers: entered by a jump in the middle of the game's code, never called.
BG_LOCAL void ReplaceWithStart();
BG_LOCAL void StartBeforeEpilogue();
BG_LOCAL void StartBeforeReturn();
BG_LOCAL void ForceStateFive();

} // extern "C"
