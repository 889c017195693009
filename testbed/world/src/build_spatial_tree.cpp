// The world scene's spatial tree: its nodes, each with ten entity lists.
#include <cstddef>
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

// The lists of a node's entity-list block, in block order.
const char* const ListFields[10] = {
    "staticEntities", "staticPhysEntities", "intersectEntities", "dynaPhysEntities", "fenceEntities",
    "animColls",      "animEntities",       "unknown",           "roadSegmentEntities", "pathSegmentEntities",
};

// Offsets follow the host's layout with four-byte pointers: three words and the eight unknown ones
// would overshoot, so NodeCount at 0x04 plus 4 + 32 bytes puts Nodes at 0x28.
struct HostSpatialTree {
    void** VirtualTable;            // 0x00
    uint32_t NodeCount;             // 0x04
    uint32_t Unknown08[8];
    HostTreeNode* Nodes;            // 0x28
};
static_assert(offsetof(HostSpatialTree, NodeCount) == 0x04);
static_assert(offsetof(HostSpatialTree, Nodes) == 0x28);

} // namespace

// Fills a node in place inside the tree's array; the node has no allocation or address of its own.
// A list the file leaves out keeps what the array's memory held.
void Builder::BuildTreeNode(Fields& fields, HostTreeNode& node)
{
    for (int l = 0; l < 10; ++l) {
        std::optional<Fields> list = fields.Object(ListFields[l], "entity list");
        if (!list)
            continue;
        const auto entities = list->Texts("entities");
        HostEntityList& made = node.Lists[l];
        made.Used = static_cast<uint32_t>(entities.size());
        // The capacity is a number for the host to read and does not size the array: three
        // entities with a capacity of 8 give Used 3, Capacity 8 and an array of three pointers.
        made.Capacity = list->Word("capacity", made.Used);
        if (made.Capacity < made.Used)
            list->Fail("capacity", "a list's capacity is at least the number of its entities");
        made.Entities = static_cast<void**>(arena_.Allocate(static_cast<uint32_t>(entities.size() * sizeof(void*))));
        for (size_t e = 0; e < entities.size(); ++e)
            made.Entities[e] = Entity(entities[e].first, entities[e].second);
        list->Finish();
    }
    fields.Finish();
}

// A tree left out gives a null pointer rather than an empty tree.
void* Builder::BuildSpatialTree(std::optional<Fields> given)
{
    if (!given)
        return nullptr;
    Fields& fields = *given;
    auto* tree = Make<HostSpatialTree>(fields, "SpatialTree");
    // Tells a missing "nodes" from an empty list. Both give no nodes, but with an empty list a
    // "nodeCount" above 0 is refused.
    const bool hasNodes = fields.Has("nodes");
    std::vector<Fields> nodes = fields.Objects("nodes", "tree node");
    // With four nodes listed, a count of 3 is accepted and 5 is refused; without "nodes", 5 is
    // accepted.
    tree->NodeCount = fields.Word("nodeCount", static_cast<uint32_t>(nodes.size()));
    // Without "nodes" the node array is null, whatever the count says.
    if (hasNodes && tree->NodeCount > nodes.size())
        fields.Fail("nodeCount", "a tree with nodes counts at most the nodes it has");
    if (hasNodes) {
        tree->Nodes = static_cast<HostTreeNode*>(arena_.Allocate(static_cast<uint32_t>(nodes.size() * sizeof(HostTreeNode))));
        // Runs over the nodes listed, not over NodeCount, so nodes beyond a smaller count are
        // built and checked too.
        for (size_t n = 0; n < nodes.size(); ++n)
            BuildTreeNode(nodes[n], tree->Nodes[n]);
    }
    fields.Finish();
    return tree;
}

} // namespace world
