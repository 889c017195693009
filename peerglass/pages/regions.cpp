#include "regions.h"

const wchar_t* CDebugModeRegions::GetName()
{
    return L"regions";
}
