// The world scene's spatial tree, and the node the player character is in.
#include "builder.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr size_t EntityLists = 10;

void BuildNode(Fields& fields, HostSpatialTreeNode& node)
{
    node.ChildCount = fields.Word("childCount", 0);
    const auto lists = fields.WholeNumberRows("lists", EntityLists, 2,
                                              std::vector<std::vector<int32_t>>(EntityLists, {0, 0}));
    for (size_t i = 0; i < EntityLists; ++i) {
        node.EntityLists[i][0] = static_cast<uint32_t>(lists[i][1]);   // capacity
        node.EntityLists[i][1] = static_cast<uint32_t>(lists[i][0]);   // used count
    }
    fields.Finish();
}

} // namespace

void Builder::ReadTreeNode(Fields& character)
{
    if (character.Has("treeNode"))
        treeNode_ = character.Word("treeNode", 0);
}

// The game always has a tree: without one in the file it is a single empty root node.
void Builder::BuildSpatialTree(Fields& scene, HostWorldScene& made)
{
    std::optional<Fields> given = scene.Object("tree", "spatial tree");
    Fields fields = given ? *given : EmptyFields("spatial tree");
    auto* tree = Make<HostSpatialTree>(fields, "SpatialTree");
    std::vector<Fields> nodes = fields.Objects("nodes", "tree node");
    const uint32_t least = nodes.empty() ? 1 : static_cast<uint32_t>(nodes.size());
    tree->NodeCount = fields.Word("nodeCount", least);
    if (tree->NodeCount < least)
        fields.Fail("nodeCount", "the tree has at least the nodes it lists, and its root");
    tree->Nodes = static_cast<HostSpatialTreeNode*>(
        arena_.Allocate(static_cast<uint32_t>(tree->NodeCount * sizeof(HostSpatialTreeNode))));
    for (size_t i = 0; i < nodes.size(); ++i)
        BuildNode(nodes[i], tree->Nodes[i]);
    fields.Finish();
    made.SpatialTree = tree;
}

void Builder::PlaceInTree()
{
    if (!treeNode_ || !state_.PlayerCharacter)
        return;
    auto* tree = static_cast<HostSpatialTree*>(static_cast<HostWorldScene*>(state_.WorldScene)->SpatialTree);
    if (*treeNode_ >= tree->NodeCount)
        source_.Fail("/player/treeNode", "the spatial tree has no node " + std::to_string(*treeNode_));
    static_cast<HostCharacter*>(state_.PlayerCharacter)->TreeNode = &tree->Nodes[*treeNode_];
}

} // namespace world
