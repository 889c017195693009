#include "road_segments.h"

const wchar_t* CDebugModeRoadSegments::GetName()
{
    return L"road segments";
}
