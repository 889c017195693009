// Forgekit's view of the character's AI and actions: the AI state number and the type
// descriptors of the host's action classes. They stand for the host's own code, so their time
// is the testbed's.
#include "forgekit/world.h"
#include "testbed_clock.h"
#include "world/host_actions.h"
#include "world/world.h"

extern "C" {

uint32_t ZB_MEMBER AIStateNumber(void* stateMachine)
{
    const TestbedClock clock;
    return world::AIStateNumberOf(stateMachine);
}

// The type the sequencers hold their actions as, whichever action type is wanted.
const void* ActionSourceType(const void*)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::ActionClass);
}

const void* AnimationActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::AnimationActionClass);
}

const void* LoopAnimationActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::LoopAnimationActionClass);
}

const void* CarDoorActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::CarDoorActionClass);
}

const void* ButtonActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::ButtonActionClass);
}

const void* WalkToActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::WalkToActionClass);
}

const void* TurnActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::TurnActionClass);
}

const void* WaitActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::WaitActionClass);
}

const void* JumpActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::JumpActionClass);
}

const void* DelayActionType(int)
{
    const TestbedClock clock;
    return world::HostTypeDescriptor(world::DelayActionClass);
}

} // extern "C"
