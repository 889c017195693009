// The patch handlers: i386 entry code reached by a jump from the game's code, with the game's
// registers and stack as the patched place left them. They are position-independent: calls
// and the read of ResumeAddress are relative to the code itself.
#include "quick_start.h"

#define BG_STRINGIFY2(x) #x
#define BG_STRINGIFY(x) BG_STRINGIFY2(x)
// A C symbol as the assembler spells it: with the target's prefix ("_" on win32).
#define BG_SYMBOL(name) BG_STRINGIFY(__USER_LABEL_PREFIX__) #name

// Each call of StartChosenLevel is made on a stack aligned for our own code; EBP keeps the
// game's stack pointer meanwhile.

// At the entry of a game routine of one stack argument: start the level instead of running
// the routine, and return from it.
__attribute__((naked)) void ReplaceWithStart()
{
    asm("push %ebp\n\t"
        "mov %esp, %ebp\n\t"
        "and $-16, %esp\n\t"
        "call " BG_SYMBOL(StartChosenLevel) "\n\t"
                                            "mov %ebp, %esp\n\t"
                                            "pop %ebp\n\t"
                                            "ret $4\n\t");
}

// Before the epilogue of a routine of one stack argument, with its saved frame pointer on top
// of the stack: start the level, then end the routine.
__attribute__((naked)) void StartBeforeEpilogue()
{
    asm("pushal\n\t"
        "mov %esp, %ebp\n\t"
        "and $-16, %esp\n\t"
        "call " BG_SYMBOL(StartChosenLevel) "\n\t"
                                            "mov %ebp, %esp\n\t"
                                            "popal\n\t"
                                            "pop %ebp\n\t"
                                            "ret $4\n\t");
}

// Before the return of a routine of one stack argument: start the level, then return.
__attribute__((naked)) void StartBeforeReturn()
{
    asm("pushal\n\t"
        "mov %esp, %ebp\n\t"
        "and $-16, %esp\n\t"
        "call " BG_SYMBOL(StartChosenLevel) "\n\t"
                                            "mov %ebp, %esp\n\t"
                                            "popal\n\t"
                                            "ret $4\n\t");
}

// Where the game decides the state of the object it works on (in ESI): state 5 (the byte at
// offset 8), then on at ResumeAddress. Registers and flags stay as they were: the address is
// fetched into a stack slot that the final "ret" consumes.
__attribute__((naked)) void ForceStateFive()
{
    asm("movb $5, 8(%esi)\n\t"
        "push %eax\n\t"
        "push %eax\n\t"
        "call 1f\n"
        "1:\n\t"
        "pop %eax\n\t"
        "mov " BG_SYMBOL(ResumeAddress) "-1b(%eax), %eax\n\t"
                                        "mov %eax, 4(%esp)\n\t"
                                        "pop %eax\n\t"
                                        "ret\n\t");
}
