// Forgekit's accessors of the cars' managers and the player's car, answered from the world.
#include "world/world.h"

extern "C" {

void* AvatarManager()
{
    return world::Current().AvatarManager;
}

void* CharacterManager()
{
    return world::Current().CharacterManager;
}

void* ParkedCarManager()
{
    return world::Current().ParkedCarManager;
}

void* TrafficManager()
{
    return world::Current().TrafficManager;
}

void* CarManager()
{
    return world::Current().CarManager;
}

void* TriggerManager()
{
    return world::Current().TriggerManager;
}

void* PlayerCar()
{
    return world::Current().PlayerCar;
}

} // extern "C"
