// Forgekit's view of the character's AI and actions: the AI state number and the type
// descriptors of the host's action classes.
#include "forgekit/world.h"
#include "world/host_actions.h"
#include "world/world.h"

extern "C" {

uint32_t ZB_MEMBER AIStateNumber(void* stateMachine)
{
    return world::AIStateNumberOf(stateMachine);
}

// The type the sequencers hold their actions as, whichever action type is wanted.
const void* ActionSourceType(const void*)
{
    return world::HostTypeDescriptor(world::ActionClass);
}

const void* AnimationActionType(int)
{
    return world::HostTypeDescriptor(world::AnimationActionClass);
}

const void* LoopAnimationActionType(int)
{
    return world::HostTypeDescriptor(world::LoopAnimationActionClass);
}

const void* CarDoorActionType(int)
{
    return world::HostTypeDescriptor(world::CarDoorActionClass);
}

const void* ButtonActionType(int)
{
    return world::HostTypeDescriptor(world::ButtonActionClass);
}

const void* WalkToActionType(int)
{
    return world::HostTypeDescriptor(world::WalkToActionClass);
}

const void* TurnActionType(int)
{
    return world::HostTypeDescriptor(world::TurnActionClass);
}

const void* WaitActionType(int)
{
    return world::HostTypeDescriptor(world::WaitActionClass);
}

const void* JumpActionType(int)
{
    return world::HostTypeDescriptor(world::JumpActionClass);
}

const void* DelayActionType(int)
{
    return world::HostTypeDescriptor(world::DelayActionClass);
}

} // extern "C"
