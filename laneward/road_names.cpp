#include "road_names.h"
#include "frame/platform.h"
#include "frame/siblings.h"

namespace {

constexpr unsigned WayloreRoadNameOrdinal = 2;

using RoadNameFunction = decltype(&WayloreRoadName);

// Null while Waylore is not loaded (the manifest requires it, so the game has it).
RoadNameFunction Bind()
{
    platform::Module waylore = platform::Loaded(L"Waylore.zorb");
    if (!waylore)
        return nullptr;
    return reinterpret_cast<RoadNameFunction>(platform::SiblingExport(waylore, WayloreRoadNameOrdinal, "WayloreRoadName"));
}

} // namespace

// Without Waylore a road has no name, and the level's own behaviours count for it.
const char* RoadNameOf(const void* road)
{
    static const RoadNameFunction roadName = Bind();
    return roadName ? roadName(road) : nullptr;
}
