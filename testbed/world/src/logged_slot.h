#pragma once
// How the virtual slots of the world's objects add themselves to Forgekit's log of host calls,
// so that a replay of a frame calls them again: by the kind of their arguments (fk::WordSlot,
// ...), the object, the slot's number and any number argument.
#include <string_view>
#include "forgekit/host_calls.h"
#include "forgekit/src/host_call_log.h"

namespace world {

inline void LogSlotCall(std::string_view kind, const void* object, int slot)
{
    if (LoggingHostCalls())
        LogHostCall(kind, {object}, {static_cast<double>(slot)});
}

inline void LogSlotCall(std::string_view kind, const void* object, int slot, int number)
{
    if (LoggingHostCalls())
        LogHostCall(kind, {object}, {static_cast<double>(slot), static_cast<double>(number)});
}

} // namespace world
