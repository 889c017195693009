#include "root_tree_node_and_animated_icons.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/page_text_forms.h"

namespace {

constexpr uint32_t AnimatedIconCapacity = 100;

// The root node's entity lists, while a level is played in a scene with a tree that has nodes
// (a tree whose node array is not there yet counts as none, whatever its count says).
void WriteRootNode(page_text::Line& line)
{
    const void* scene = WorldScene();
    if (!scene)
        return;
    const void* tree = host::Read<const void*>(scene, world_scene::SpatialTree);
    if (!tree || !LevelPlayed() || host::Read<uint32_t>(tree, spatial_tree::NodeCount) == 0)
        return;
    const auto* root = host::Read<const unsigned char*>(tree, spatial_tree::Nodes);
    if (!root)
        return;
    WriteEntityListCounts(line, L"Root tree node", root + tree_node::EntityLists);
}

} // namespace

const wchar_t* CDebugModeRootTreeNodeAndAnimatedIcons::GetName()
{
    return L"root tree node and animated icons";
}

void CDebugModeRootTreeNodeAndAnimatedIcons::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    page_text::Line line(text);
    WriteRootNode(line);
    line.Append(L"Animated icons: ").Decimal(*AnimatedIconCount()).Append(L"/").Decimal(AnimatedIconCapacity);
    line.Append(L"\n");
}
