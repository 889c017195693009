#include "dyna_phys.h"

const wchar_t* CDebugModeDynaPhys::GetName()
{
    return L"dyna phys";
}
