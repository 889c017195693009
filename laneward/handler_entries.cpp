// The jump patches' entries. Each keeps the host's registers and flags, reserves two words
// above them (the continuation and a word to push), calls its site's handler with the record
// on a stack aligned for our own code, restores everything and returns into the game at the
// continuation. A snap entry drops the reserved word ("ret $4"); a pushing entry leaves it on
// the host's stack ("ret"). The code is position-independent: its one call is relative to
// itself.
#include "traffic_handlers.h"

#define LW_STRINGIFY2(x) #x
#define LW_STRINGIFY(x) LW_STRINGIFY2(x)
// A C symbol as the assembler spells it: with the target's prefix ("_" on win32).
#define LW_SYMBOL(name) LW_STRINGIFY(__USER_LABEL_PREFIX__) #name

// LEA leaves the flags as they are, so they are saved as the game left them.
#define LW_ENTRY(name, handler, finish)                        \
    __attribute__((naked)) void name()                         \
    {                                                          \
        asm("lea -8(%esp), %esp\n\t"                           \
            "pushfl\n\t"                                       \
            "pushal\n\t"                                       \
            "cld\n\t"                                          \
            "mov %esp, %ebp\n\t"                               \
            "and $-16, %esp\n\t"                               \
            "sub $12, %esp\n\t"                                \
            "push %ebp\n\t"                                    \
            "call " LW_SYMBOL(handler) "\n\t"                  \
            "mov %ebp, %esp\n\t"                               \
            "popal\n\t"                                        \
            "popfl\n\t" finish "\n\t");                        \
    }

LW_ENTRY(SnapHandlerA, RunSnapA, "ret $4")
LW_ENTRY(SnapHandlerB, RunSnapB, "ret $4")
LW_ENTRY(CaptureLaneHandler, RunCaptureLane, "ret")
LW_ENTRY(SnapHandlerC, RunSnapC, "ret $4")
LW_ENTRY(ToleranceHandler1, RunTolerance1, "ret")
LW_ENTRY(ToleranceHandler2, RunTolerance2, "ret")
LW_ENTRY(ToleranceHandler3, RunTolerance3, "ret")
