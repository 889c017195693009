// Lexicant: knows the name of every key the world or a module made from a name.
#define ZB_BUILDING_SIBLING
#include "forgekit/testbed.h"
#include "frame/siblings.h"

extern "C" const char* LexicantName(const NameKey* key)
{
    return fk::NameOfKey(*key);
}
