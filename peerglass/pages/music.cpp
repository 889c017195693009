#include "music.h"

const wchar_t* CDebugModeMusic::GetName()
{
    return L"music";
}
