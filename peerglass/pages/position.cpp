#include "position.h"

const wchar_t* CDebugModePosition::GetName()
{
    return L"position";
}
