#include "cams.h"

const wchar_t* CDebugModeCams::GetName()
{
    return L"cams";
}
