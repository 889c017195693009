// The entities a spatial tree node's lists hold, by the ids of cars, entities and road segments.
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

// The lists of a node's entity-list block, in block order.
const char* const ListFields[10] = {
    "staticEntities",
    "staticPhysEntities",
    "intersectEntities",
    "dynaPhysEntities",
    "fenceEntities",
    "animColls",
    "animEntities",
    "unknown",
    "roadSegmentEntities",
    "pathSegmentEntities",
};

} // namespace

// A list's entities give its used count and capacity, unless the node's "lists" gives them; a
// used count is never more than the entities the list holds.
void Builder::BuildNodeEntities(Fields& node, HostSpatialTreeNode& made)
{
    std::optional<Fields> lists = node.Object("entities", "set of entity lists");
    if (!lists)
        return;
    const bool counted = node.Has("lists");
    for (size_t l = 0; l < 10; ++l) {
        const auto ids = lists->Texts(ListFields[l]);
        if (ids.empty())
            continue;
        uint32_t* header = made.EntityLists[l];
        const auto count = static_cast<uint32_t>(ids.size());
        if (!counted) {
            header[0] = count;
            header[1] = count;
        }
        if (header[1] > count)
            lists->Fail(ListFields[l], "the list's used count in \"lists\" is more than its entities");
        auto* entities = static_cast<void**>(arena_.Allocate(count * sizeof(void*)));
        for (size_t e = 0; e < ids.size(); ++e)
            entities[e] = Entity(ids[e].first, ids[e].second);
        header[2] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entities));
    }
    lists->Finish();
}

} // namespace world
