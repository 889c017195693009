#include "static_phys.h"

const wchar_t* CDebugModeStaticPhys::GetName()
{
    return L"static phys";
}
