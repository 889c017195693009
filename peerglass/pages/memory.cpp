#include "memory.h"

const wchar_t* CDebugModeMemory::GetName()
{
    return L"memory";
}
