// On linux-i386 the calling convention wants the stack 16-byte aligned at every call, and the
// compiler relies on it for SSE spills without realigning. Code the game jumps into must align
// the game's stack before it calls anything; the accessors a handler calls count each call
// that finds it misaligned. Win32 code promises only 4 bytes and realigns where it needs more,
// so there nothing is counted.
#include "services.h"

namespace {

size_t callsWithMisalignedStack = 0;

#if !defined(_WIN32)
// The stack pointer as it was at the call of this function.
extern "C" __attribute__((naked, noinline)) uint32_t CallersStackPointer()
{
    asm("lea 4(%esp), %eax\n\t"
        "ret");
}
#endif

} // namespace

namespace fk {

// The compiler keeps every call site 16-byte aligned when its function was entered aligned, so
// the call below is aligned exactly when the accessor, and the code that called it, were.
void NoteStackAlignment()
{
#if !defined(_WIN32)
    if (CallersStackPointer() % 16)
        ++callsWithMisalignedStack;
#endif
}

size_t CallsWithMisalignedStack()
{
    return callsWithMisalignedStack;
}

} // namespace fk
