#include "triggers.h"

const wchar_t* CDebugModeTriggers::GetName()
{
    return L"triggers";
}
