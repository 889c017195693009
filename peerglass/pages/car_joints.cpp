#include "car_joints.h"

const wchar_t* CDebugModeCarJoints::GetName()
{
    return L"car joints";
}
