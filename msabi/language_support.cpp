// What the game compiler's code refers to from its own run-time, which these modules do not
// carry: the table every type descriptor points to, the marker of floating-point use, and the
// entry of a pure virtual slot.

// The type_info table: the first word of every type descriptor points to it. Nothing here
// calls through it; only the descriptors' names are read.
extern "C" const void* const TypeInfoTable[1] __asm__("??_7type_info@@6B@") = {nullptr};

// Referred to by every object file that uses floating point.
extern "C" int _fltused = 0;

// A pure virtual function called through a table: a fault of the caller.
extern "C" int __cdecl _purecall()
{
    __builtin_trap();
}
