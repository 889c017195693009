// Forgekit's view of the character's AI and actions: the AI state number, the host's run-time
// cast and the type descriptors of the host's action classes.
#include "forgekit/world.h"
#include "world/host_actions.h"
#include "world/host_table.h"
#include "world/world.h"

extern "C" {

uint32_t ZB_MEMBER AIStateNumber(void* stateMachine)
{
    return world::AIStateNumberOf(stateMachine);
}

void* DynamicCast(void* object, int32_t tableOffset, const void*, const void* targetType, int)
{
    return object ? world::HostDynamicCast(object, tableOffset, targetType) : nullptr;
}

// The type the sequencers hold their actions as, whichever action type is wanted.
const void* ActionSourceType(const void*)
{
    return world::HostType(world::ActionClass);
}

const void* AnimationActionType(int)
{
    return world::HostType(world::AnimationActionClass);
}

const void* LoopAnimationActionType(int)
{
    return world::HostType(world::LoopAnimationActionClass);
}

const void* CarDoorActionType(int)
{
    return world::HostType(world::CarDoorActionClass);
}

const void* ButtonActionType(int)
{
    return world::HostType(world::ButtonActionClass);
}

const void* WalkToActionType(int)
{
    return world::HostType(world::WalkToActionClass);
}

const void* TurnActionType(int)
{
    return world::HostType(world::TurnActionClass);
}

const void* WaitActionType(int)
{
    return world::HostType(world::WaitActionClass);
}

const void* JumpActionType(int)
{
    return world::HostType(world::JumpActionClass);
}

const void* DelayActionType(int)
{
    return world::HostType(world::DelayActionClass);
}

} // extern "C"
