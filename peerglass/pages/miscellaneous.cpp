#include "miscellaneous.h"

const wchar_t* CDebugModeMiscellaneous::GetName()
{
    return L"miscellaneous";
}
