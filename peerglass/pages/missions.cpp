#include "missions.h"

const wchar_t* CDebugModeMissions::GetName()
{
    return L"missions";
}
