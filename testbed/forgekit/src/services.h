#pragma once
// Inside Forgekit: the launcher that answers its launcher operations, or null before one is set.
#include <cstdint>
#include <string>
#include <vector>
#include "forgekit/testbed.h"

namespace fk {
LauncherServices* Services();
// Adds a request of a module to the game to GameCalls.
void RecordGameCall(std::string operation, std::vector<uint32_t> arguments);
// Counts the call when it finds the direction flag set (CallsWithDirectionFlagSet).
void NoteDirectionFlag();
// Counts the call when it finds the stack misaligned (CallsWithMisalignedStack).
void NoteStackAlignment();
// An array block as SupportNewArray makes it, for the caller's own logged operation, so that the
// log holds the operation alone.
[[gnu::noinline]] void* UnloggedArrayBlock(uint32_t size);
} // namespace fk
