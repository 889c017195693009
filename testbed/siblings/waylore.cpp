// Waylore: the names of the world's roads and road segments.
#define ZB_BUILDING_SIBLING
#include "forgekit/testbed.h"
#include "frame/siblings.h"

extern "C" const char* WayloreRoadName(const void* road)
{
    return fk::RoadName(road);
}

extern "C" const char* WayloreSegmentName(const void* segment)
{
    return fk::SegmentName(segment);
}
