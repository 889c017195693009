# The flags of a module built in the game compiler's ABI by clang and lld-link, without the
# Microsoft run-time: the page-author kit's (ZorbPageKit.cmake) and this project's own
# (cmake/MsAbi.cmake).
#
# The module carries no Microsoft run-time, so its code may need nothing from it:
# -fno-exceptions, or the link fails on ___std_terminate and ___CxxFrameHandler3 (the run-time's
# exception handling); -fno-threadsafe-statics, or on __Init_thread_header; -ffreestanding, no
# C library. -frtti keeps the type information Peerglass reads from CActionDebug actions.
# SSE arithmetic prints the same numbers as Peerglass's own.
set(ZORB_PAGE_FLAGS --target=i686-pc-windows-msvc -std=c++20 -O2 -ffreestanding -fno-exceptions -frtti
    -fno-threadsafe-statics -msse2 -mfpmath=sse -Wall -Wextra)
# No default libraries (there is no Microsoft run-time to link), and the run-time's DLL entry,
# which runs static constructors on load and the exit list on unload.
set(ZORB_PAGE_LINK_FLAGS /nologo /dll /machine:x86 /nodefaultlib /entry:ZorbModuleEntry)
