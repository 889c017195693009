// The world scene's spatial tree: its nodes, their child counts and their ten entity lists.
#include <algorithm>
#include <string>
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr size_t EntityLists = 10;
// The nodes the world's memory for its own objects (8 MiB) can hold, with room to spare; more
// would also make the nodes' size wrap round 32 bits.
constexpr uint32_t MostTreeNodes = 16384;

void BuildNode(Fields& fields, HostSpatialTreeNode& node)
{
    node.ChildCount = fields.Word("childCount", 0);
    const auto lists
        = fields.WholeNumberRows("lists", EntityLists, 2, std::vector<std::vector<int32_t>>(EntityLists, {0, 0}));
    for (size_t i = 0; i < EntityLists; ++i) {
        node.EntityLists[i][0] = static_cast<uint32_t>(lists[i][1]); // capacity
        node.EntityLists[i][1] = static_cast<uint32_t>(lists[i][0]); // used count
    }
}

} // namespace

void Builder::ReadTreeNode(Fields& character)
{
    if (character.Has("treeNode"))
        treeNode_ = character.Word("treeNode", 0);
}

// The game always has a tree: without one in the file it is a single empty root node. A tree
// given as null is a null pointer, and so is a node array given as null, whatever the count.
void Builder::BuildSpatialTree(Fields& scene, HostWorldScene& made)
{
    if (scene.IsNull("tree"))
        return;
    std::optional<Fields> given = scene.Object("tree", "spatial tree");
    Fields fields = given ? *given : EmptyFields("spatial tree");
    auto* tree = Make<HostSpatialTree>(fields, "SpatialTree");
    const bool nullNodes = fields.IsNull("nodes");
    std::vector<Fields> nodes = nullNodes ? std::vector<Fields> {} : fields.Objects("nodes", "tree node");
    const auto listed = static_cast<uint32_t>(nodes.size());
    tree->NodeCount = fields.Word("nodeCount", std::max<uint32_t>(listed, 1));
    if (tree->NodeCount < listed)
        fields.Fail("nodeCount", "the tree has at least the nodes it lists");
    if (!nullNodes && tree->NodeCount > MostTreeNodes)
        fields.Fail("nodeCount", "a tree has at most " + std::to_string(MostTreeNodes) + " nodes");
    if (!nullNodes)
        tree->Nodes = static_cast<HostSpatialTreeNode*>(
            arena_.Allocate(tree->NodeCount * uint32_t {sizeof(HostSpatialTreeNode)}));
    for (size_t i = 0; i < nodes.size(); ++i) {
        BuildNode(nodes[i], tree->Nodes[i]);
        BuildNodeEntities(nodes[i], tree->Nodes[i]);
        nodes[i].Finish();
    }
    fields.Finish();
    made.SpatialTree = tree;
}

void Builder::PlaceInTree()
{
    if (!treeNode_ || !state_.PlayerCharacter)
        return;
    auto* tree = static_cast<HostSpatialTree*>(static_cast<HostWorldScene*>(state_.WorldScene)->SpatialTree);
    if (!tree || !tree->Nodes || *treeNode_ >= tree->NodeCount)
        source_.Fail("/player/treeNode", "the spatial tree has no node " + std::to_string(*treeNode_));
    static_cast<HostCharacter*>(state_.PlayerCharacter)->TreeNode = &tree->Nodes[*treeNode_];
}

} // namespace world
