#include "road_names.h"
#include "frame/lazy_export.h"
#include "frame/siblings.h"

namespace {

constexpr unsigned WayloreRoadNameOrdinal = 2;

// Null while Waylore is not loaded (the manifest requires it, so the game has it).
frame::LazyExport<decltype(&WayloreRoadName)> roadName {L"Waylore.zorb", WayloreRoadNameOrdinal, "WayloreRoadName"};

} // namespace

// Without Waylore a road has no name, and the level's own behaviours count for it.
const char* RoadNameOf(const void* road)
{
    const auto function = roadName.Get();
    return function ? function(road) : nullptr;
}
