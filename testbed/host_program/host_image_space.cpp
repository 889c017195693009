// The room for the host game's region [0x400000, 0x700000) inside a win32 program's own image.
// Wine places its heaps there unless the program occupies it; linked at 0x10000, the program
// lays this 7 MiB section after its code and data, so it spans the region. The section is
// uninitialised ("b"), so it takes no room in the file; Forgekit fills and unprotects it.
__asm__(".section .hostimg,\"bw\"\n"
        ".space 0x700000\n"
        ".text\n");
