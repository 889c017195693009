#include "character_joints.h"

const wchar_t* CDebugModeCharacterJoints::GetName()
{
    return L"character joints";
}
