#include "tree.h"
#include "frame/host.h"
#include "host_objects.h"
#include "page_text_forms.h"

const wchar_t* CDebugModeTree::GetName()
{
    return L"tree";
}

void CDebugModeTree::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    const void* player = PlayerCharacter();
    if (!player)
        return;
    const void* tree = host::Read<const void*>(WorldScene(), world_scene::SpatialTree);
    const auto* node = host::Read<const unsigned char*>(player, character::TreeNode);
    text << L"Tree node: ";
    if (node) {
        const auto* nodes = host::Read<const unsigned char*>(tree, spatial_tree::Nodes);
        WriteSigned(text, static_cast<int32_t>((node - nodes) / static_cast<int32_t>(tree_node::Size)));
    } else {
        text << L"null";
    }
    text << L"/";
    WriteUnsigned(text, host::Read<uint32_t>(tree, spatial_tree::NodeCount));
    text << L"\n";
    if (!node)
        return;
    WriteUnsignedLine(text, L"Tree node child count: ", host::Read<uint32_t>(node, tree_node::ChildCount));
    WriteEntityListCounts(text, L"Tree node", node + tree_node::EntityLists);
}
