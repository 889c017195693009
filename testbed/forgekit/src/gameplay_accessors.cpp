// Forgekit's accessors of the cars' managers and the player's car, answered from the world.
#include "world/world.h"
#include "host_call_log.h"

extern "C" {

// Reads the pointer from the current world on every call and keeps no copy, so once the world
// changes, the next call answers from the new one.
void* AvatarManager()
{
    if (LoggingHostCalls())
        LogHostCall("AvatarManager");
    return world::Current().AvatarManager;
}

void* CharacterManager()
{
    if (LoggingHostCalls())
        LogHostCall("CharacterManager");
    return world::Current().CharacterManager;
}

void* ParkedCarManager()
{
    if (LoggingHostCalls())
        LogHostCall("ParkedCarManager");
    return world::Current().ParkedCarManager;
}

void* TrafficManager()
{
    if (LoggingHostCalls())
        LogHostCall("TrafficManager");
    return world::Current().TrafficManager;
}

void* CarManager()
{
    if (LoggingHostCalls())
        LogHostCall("CarManager");
    return world::Current().CarManager;
}

void* TriggerManager()
{
    if (LoggingHostCalls())
        LogHostCall("TriggerManager");
    return world::Current().TriggerManager;
}

// The pointer comes back exactly as the world holds it, so a null there reaches the caller
// unchanged. The log entry carries the name alone, not the answer.
void* PlayerCar()
{
    if (LoggingHostCalls())
        LogHostCall("PlayerCar");
    return world::Current().PlayerCar;
}

} // extern "C"
