// Laneward: each mod's Laneward.xml switches off the ground snapping of traffic cars and sets
// the U-turn tolerance at intersections; all of it is set up on message 0.
#include "behaviour_model.h"
#include "frame/frame.h"
#include "traffic_patches.h"

namespace {
BehaviourModel model;
} // namespace

BehaviourModel& Model()
{
    return model;
}

int HandleMessage(int message, void* data)
{
    if (message != host::MessageStart)
        return 0;
    return InstallTrafficPatches(data);
}
