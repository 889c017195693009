// The calling convention wants the direction flag clear at every call. Code the game jumps into
// from the middle of its own may find it set, and must clear it before it calls anything; the
// accessors a handler calls count each call that finds it set.
#include "services.h"

namespace {

constexpr uint32_t DirectionFlag = 0x400;
size_t callsWithDirectionFlag = 0;

} // namespace

namespace fk {

void NoteDirectionFlag()
{
    uint32_t flags = 0;
    asm volatile("pushfl\n\tpopl %0" : "=r"(flags));
    if (flags & DirectionFlag)
        ++callsWithDirectionFlag;
}

size_t CallsWithDirectionFlagSet()
{
    return callsWithDirectionFlag;
}

} // namespace fk
