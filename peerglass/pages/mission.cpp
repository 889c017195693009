#include "mission.h"

const wchar_t* CDebugModeMission::GetName()
{
    return L"mission";
}
