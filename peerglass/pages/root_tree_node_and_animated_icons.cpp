#include "root_tree_node_and_animated_icons.h"

const wchar_t* CDebugModeRootTreeNodeAndAnimatedIcons::GetName()
{
    return L"root tree node and animated icons";
}
