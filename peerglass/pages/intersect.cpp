#include "intersect.h"

const wchar_t* CDebugModeIntersect::GetName()
{
    return L"intersect";
}
