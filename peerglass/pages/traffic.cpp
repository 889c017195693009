#include "traffic.h"

const wchar_t* CDebugModeTraffic::GetName()
{
    return L"traffic";
}
