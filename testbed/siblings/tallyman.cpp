// Tallyman: the number of levels the game has, as the world or zorbrun --levels sets it.
#define ZB_BUILDING_SIBLING
#include "forgekit/game.h"
#include "frame/siblings.h"

// Defined under the decorated name itself, quoted for the assembler's sake of "?" and "@".
// On linux the name's "@@YAIXZ" is read as the symbol's version (tallyman.map declares it);
// on win32 the .def file made from sibling_table.h exports it.
unsigned int GetLevels() __asm__("\"" ZB_STRINGIFY(__USER_LABEL_PREFIX__) "?GetLevels@@YAIXZ\"");

unsigned int GetLevels()
{
    return fk::LevelCount();
}
