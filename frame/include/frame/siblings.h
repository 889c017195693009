#pragma once
// The sibling modules' functions the modules call.
#include "frame/callconv.h"
#include "frame/forgekit.h"

#if defined(ZB_BUILDING_SIBLING)
#define SIBLING_API ZB_EXPORT
#elif defined(_WIN32)
#define SIBLING_API __declspec(dllimport)
#else
#define SIBLING_API
#endif

extern "C" {
// Lexicant: the name text of a name key, or null when it knows none.
SIBLING_API const char* LexicantName(const NameKey* key);
// Waylore: the name of a road.
SIBLING_API const char* WayloreRoadName(const void* road);
// Waylore: the name of a road segment.
SIBLING_API const char* WayloreSegmentName(const void* segment);
}

// Tallyman: GetLevels, the number of levels the game has, exported only under the game
// compiler's decorated name for unsigned int GetLevels(); modules bind it by that name at run
// time, only when Tallyman is loaded.
using GetLevelsFunction = unsigned int (*)();
constexpr char GetLevelsName[] = "?GetLevels@@YAIXZ";
