#include "tree.h"

const wchar_t* CDebugModeTree::GetName()
{
    return L"tree";
}
