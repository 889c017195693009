// Tallyman: the number of levels the game has, as the world or zorbrun --levels sets it.
#define ZB_BUILDING_SIBLING
#include "forgekit/game.h"
#include "frame/siblings.h"

unsigned int GetLevels()
{
    return fk::LevelCount();
}
