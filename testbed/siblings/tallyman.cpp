// Tallyman: the number of levels the game has, as the world or zorbrun --levels sets it.
#if defined(_MSC_VER)
// On win32 the game's compiler builds Tallyman (clang in the Microsoft ABI), and GetLevels is
// exported under the name that compiler gives it, ?GetLevels@@YAIXZ.
extern "C" __declspec(dllimport) unsigned int TallymanLevelCount();

__declspec(dllexport) unsigned int GetLevels()
{
    return TallymanLevelCount();
}
#else
#define ZB_BUILDING_SIBLING
#include "forgekit/game.h"
#include "frame/siblings.h"

// Defined under the decorated name itself, quoted for the assembler's sake of "?" and "@".
// ELF reads the name's "@@YAIXZ" as the symbol's version, which tallyman.map declares.
unsigned int GetLevels() __asm__("\"" ZB_STRINGIFY(__USER_LABEL_PREFIX__) "?GetLevels@@YAIXZ\"");

unsigned int GetLevels()
{
    return fk::LevelCount();
}
#endif
