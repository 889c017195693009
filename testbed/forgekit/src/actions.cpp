// Forgekit's view of the character's AI and actions: the AI state number and the type
// descriptors of the host's action classes. They stand for the host's own code, so their time
// is the testbed's.
#include "forgekit/world.h"
#include "host_call_log.h"
#include "testbed_clock.h"
#include "world/host_actions.h"
#include "world/world.h"

extern "C" {

// Answers questions about AI states and action classes from the world module, keeping no state of
// its own. A call starts a TestbedClock first, so that the logging and the look-up both fall
// within its scope, then logs its argument if logging is on, then returns the world's answer. The
// descriptor accessors differ only in the name they log and the class constant they hand to
// HostTypeDescriptor, so the two must be changed together.
uint32_t ZB_MEMBER AIStateNumber(void* stateMachine)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("AIStateNumber", {stateMachine});
    return world::AIStateNumberOf(stateMachine);
}

// The type the sequencers hold their actions as, whichever action type is wanted.
const void* ActionSourceType(const void* targetType)
{
    const TestbedClock clock;
    // The flag is tested before the call so that the argument lists are not built while logging is
    // off. The name must be a literal, because the log entry keeps only a view of it.
    if (LoggingHostCalls())
        LogHostCall("ActionSourceType", {targetType});
    // The wanted type reaches the log but has no part in the choice of descriptor.
    return world::HostTypeDescriptor(world::ActionClass);
}

// The int argument does not affect the answer: it is only logged, as a number and not among the
// pointers, and the same holds for the accessors below.
const void* AnimationActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("AnimationActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::AnimationActionClass);
}

const void* LoopAnimationActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("LoopAnimationActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::LoopAnimationActionClass);
}

const void* CarDoorActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("CarDoorActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::CarDoorActionClass);
}

const void* ButtonActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("ButtonActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::ButtonActionClass);
}

const void* WalkToActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("WalkToActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::WalkToActionClass);
}

const void* TurnActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("TurnActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::TurnActionClass);
}

const void* WaitActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("WaitActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::WaitActionClass);
}

const void* JumpActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("JumpActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::JumpActionClass);
}

const void* DelayActionType(int zero)
{
    const TestbedClock clock;
    if (LoggingHostCalls())
        LogHostCall("DelayActionType", {}, {static_cast<double>(zero)});
    return world::HostTypeDescriptor(world::DelayActionClass);
}

} // extern "C"
