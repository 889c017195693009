#include "cam_target.h"

const wchar_t* CDebugModeCamTarget::GetName()
{
    return L"cam target";
}
