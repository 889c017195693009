// The start-up of a module built in the game compiler's ABI without that compiler's run-time:
// the DLL entry runs the module's static initialisers when it is loaded and the functions
// registered with atexit (its static objects' destructors) when it is unloaded.

using Initialiser = void (*)();

// The compiler puts a pointer to each initialiser into .CRT$XCU; the linker orders the
// .CRT$XC* sections by name, so these two bracket them.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) const Initialiser FirstInitialiser = nullptr;
__declspec(allocate(".CRT$XCZ")) const Initialiser LastInitialiser = nullptr;

namespace {

constexpr int MostExitFunctions = 64;
Initialiser exitFunctions[MostExitFunctions];
int exitCount = 0;

constexpr unsigned long ProcessDetach = 0;
constexpr unsigned long ProcessAttach = 1;

void RunInitialisers()
{
    for (const Initialiser* at = &FirstInitialiser + 1; at < &LastInitialiser; ++at)
        if (*at)
            (*at)();
}

void RunExitFunctions()
{
    while (exitCount > 0)
        exitFunctions[--exitCount]();
}

} // namespace

// A function registered once the list is full is refused (non-zero), as the C library does.
extern "C" int atexit(Initialiser function)
{
    if (exitCount == MostExitFunctions)
        return 1;
    exitFunctions[exitCount++] = function;
    return 0;
}

extern "C" int __stdcall ZorbModuleEntry(void*, unsigned long reason, void*)
{
    if (reason == ProcessAttach)
        RunInitialisers();
    if (reason == ProcessDetach)
        RunExitFunctions();
    return 1;
}
