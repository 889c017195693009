// The module carries its own C++ run-time, which takes an emergency pool for exceptions from the
// C heap when the module loads. Giving it back at unload keeps a load and unload of the module
// from leaving that block behind in the game's process.
//
// On win32 the run-time's threads library also takes a Windows TLS index the first time it is
// needed, and never frees it; a process has 1088, so a few hundred loads of the module would
// use them up. The linker sends the module's calls of TlsAlloc here (-Wl,--wrap,
// cmake/ZorbWin32.cmake), and every index the module took is freed at unload, after every other
// static object of the module is gone.
#if defined(_WIN32)
#include <windows.h>
#endif

namespace __gnu_cxx {
void __freeres();
} // namespace __gnu_cxx

namespace {

#if defined(_WIN32)
DWORD indices[8];
unsigned indexCount = 0;

struct TlsRelease {
    ~TlsRelease()
    {
        while (indexCount > 0)
            TlsFree(indices[--indexCount]);
    }
};
TlsRelease tlsRelease __attribute__((init_priority(101)));
#endif

struct RuntimeRelease {
    ~RuntimeRelease() { __gnu_cxx::__freeres(); }
} runtimeRelease;

} // namespace

#if defined(_WIN32)
using TlsAllocFunction = DWORD(WINAPI*)();

// The import slot of TlsAlloc itself, and the one the module's code reads in its place.
extern "C" const TlsAllocFunction realTlsAlloc __asm__("___real__imp__TlsAlloc@0");

namespace {

DWORD WINAPI RecordedTlsAlloc()
{
    const DWORD index = realTlsAlloc();
    if (index != TLS_OUT_OF_INDEXES && indexCount < sizeof indices / sizeof indices[0])
        indices[indexCount++] = index;
    return index;
}

} // namespace

extern "C" const TlsAllocFunction wrappedTlsAlloc __asm__("___wrap__imp__TlsAlloc@0") = &RecordedTlsAlloc;
#endif
