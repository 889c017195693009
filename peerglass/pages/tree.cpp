/*
 * Shows the player's node in the world scene's spatial tree as index and node count, then the
 * node's own counts.
 */
#include "tree.h"
#include "frame/host.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

const wchar_t* CDebugModeTree::GetName()
{
    return L"tree";
}

void CDebugModeTree::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    const void* player = PlayerCharacter();
    if (!player)
        return;
    const void* tree = host::Read<const void*>(WorldScene(), world_scene::SpatialTree);
    const auto* node = host::Read<const unsigned char*>(player, character::TreeNode);
    line.Append(L"Tree node: ");
    if (node) {
        const auto* nodes = host::Read<const unsigned char*>(tree, spatial_tree::Nodes);
        // Byte distance over node size: were the size 32, a node 96 bytes in would be 3.
        line.Signed(static_cast<int32_t>((node - nodes) / static_cast<int32_t>(tree_node::Size)));
    } else {
        line.Append(L"null");
    }
    // Also written without a node, giving for example "null/40".
    line.Append(L"/").Decimal(host::Read<uint32_t>(tree, spatial_tree::NodeCount)).Append(L"\n");
    if (!node)
        return;
    WriteUnsignedLine(line, L"Tree node child count: ", host::Read<uint32_t>(node, tree_node::ChildCount));
    WriteEntityListCounts(line, L"Tree node", node + tree_node::EntityLists);
}
