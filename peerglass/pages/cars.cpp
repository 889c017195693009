#include "cars.h"

const wchar_t* CDebugModeCars::GetName()
{
    return L"cars";
}
