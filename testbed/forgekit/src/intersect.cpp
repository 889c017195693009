// The game's intersect manager: the ground under a position, from the world's ground areas.
#include "forgekit/testbed.h"
#include "services.h"
#include "world/world.h"
#include "host_call_log.h"

namespace {
size_t queries = 0;
const Vector3* lastPosition = nullptr;
} // namespace

size_t fk::IntersectQueries()
{
    return queries;
}

const Vector3* fk::LastIntersectPosition()
{
    return lastPosition;
}

extern "C" {

void* IntersectManager()
{
    if (LoggingHostCalls())
        LogHostCall("IntersectManager");
    fk::NoteDirectionFlag();
    fk::NoteStackAlignment();
    return world::Current().IntersectManager;
}

// Nothing found: the found flag is 0, and the world's miss answer gives the surface type (0 by
// default) and what is written into the normal and the hit point (by default nothing).
uint32_t ZB_MEMBER IntersectQuery(void* manager, const Vector3* position, uint8_t* found, Vector3* normal, Vector3* hit)
{
    if (LoggingHostCalls())
        LogHostCall("IntersectQuery", {manager}, {position->x, position->y, position->z});
    fk::NoteDirectionFlag();
    fk::NoteStackAlignment();
    ++queries;
    lastPosition = position;
    for (const world::GroundArea& area : world::Current().Ground) {
        if (position->x < area.X0 || position->x > area.X1 || position->z < area.Z0 || position->z > area.Z1)
            continue;
        *found = 1;
        *normal = area.Normal;
        *hit = {position->x, area.Height, position->z};
        return area.Surface;
    }
    const world::GroundMiss& miss = world::Current().Miss;
    *found = 0;
    if (miss.Normal)
        *normal = *miss.Normal;
    if (miss.Hit)
        *hit = *miss.Hit;
    return miss.Surface;
}

} // extern "C"
