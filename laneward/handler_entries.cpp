// The jump patches' entries. Each reserves two words on the host's stack (the continuation and
// a word to push), saves the flags and the registers the handler's call may change (EAX, ECX,
// EDX) or reads (ESI), clears the direction flag, and calls its site's handler with the record
// on a stack aligned for our own code; the handler keeps EBX, ESI, EDI and EBP as every call
// does. Then it restores what it saved and returns into the game at the continuation. A snap
// entry drops the reserved word ("ret $4"); a pushing entry leaves it on the host's stack
// ("ret"). The code is position-independent: its calls are relative to itself.
#include "traffic_handlers.h"

#define LW_STRINGIFY2(x) #x
#define LW_STRINGIFY(x) LW_STRINGIFY2(x)
// A C symbol as the assembler spells it: with the target's prefix ("_" on win32).
#define LW_SYMBOL(name) LW_STRINGIFY(__USER_LABEL_PREFIX__) #name

// LEA leaves the flags as they are, so they are saved as the game left them. The record's
// address is pushed twice: once as the handler's argument, once above it, where the handler
// may not write, to find the record again after the call. ESI is only read: the lea skips it.
// The return into the game matches no call: the processor mispredicts it, and it would take the
// game's own entry from the processor's return predictions, so that the game's next return is
// mispredicted too. The call just before it pushes an entry of our own for it to take; its
// target lies past an unused byte, as a call to the very next instruction is not counted as one.
#define LW_ENTRY(name, handler, finish)                                        \
    __attribute__((naked)) void name()                                         \
    {                                                                          \
        asm("lea -8(%esp), %esp\n\t"                                           \
            "pushfl\n\t"                                                       \
            "push %eax\n\t"                                                    \
            "push %ecx\n\t"                                                    \
            "push %edx\n\t"                                                    \
            "push %esi\n\t"                                                    \
            "cld\n\t"                                                          \
            "mov %esp, %eax\n\t"                                               \
            "and $-16, %esp\n\t"                                               \
            "sub $8, %esp\n\t"                                                 \
            "push %eax\n\t"                                                    \
            "push %eax\n\t"                                                    \
            "call " LW_SYMBOL(handler) "\n\t"                                  \
                                       "mov 4(%esp), %esp\n\t"                 \
                                       "lea 4(%esp), %esp\n\t"                 \
                                       "pop %edx\n\t"                          \
                                       "pop %ecx\n\t"                          \
                                       "pop %eax\n\t"                          \
                                       "popfl\n\t"                             \
                                       "call 1f\n\t"                           \
                                       "int3\n"                                \
                                       "1:\n\t"                                \
                                       "lea 4(%esp), %esp\n\t" finish "\n\t"); \
    }

LW_ENTRY(SnapHandlerA, RunSnapA, "ret $4")
LW_ENTRY(SnapHandlerB, RunSnapB, "ret $4")
LW_ENTRY(CaptureLaneHandler, RunCaptureLane, "ret")
LW_ENTRY(SnapHandlerC, RunSnapC, "ret $4")
LW_ENTRY(ToleranceHandler1, RunTolerance1, "ret")
LW_ENTRY(ToleranceHandler2, RunTolerance2, "ret")
LW_ENTRY(ToleranceHandler3, RunTolerance3, "ret")
