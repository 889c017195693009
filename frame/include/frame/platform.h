#pragma once
// What differs between targets for a module: finding the modules already loaded and their
// exports by name or ordinal, the process memory counters and ending the process. The
// testbed's loading and mapping are in forgekit/platform.h, the tests' commands in
// tests/support/test_platform.h.
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>

namespace platform {

using Module = HMODULE;

inline void* Symbol(Module module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

inline void* Ordinal(Module module, unsigned ordinal)
{
    return reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
}

// A sibling module's export of frame/sibling_table.h: by its ordinal.
inline void* SiblingExport(Module module, unsigned ordinal, const char*)
{
    return Ordinal(module, ordinal);
}

inline Module Loaded(const wchar_t* name)
{
    return GetModuleHandleW(name);
}

// Ends the whole process at once with the exit code; nothing further runs.
inline void EndProcess(unsigned code)
{
    TerminateProcess(GetCurrentProcess(), code);
}

// The working-set size of the current process, from its memory counters; false when the
// query fails.
inline bool WorkingSetSize(uint32_t* size)
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return false;
    *size = static_cast<uint32_t>(counters.WorkingSetSize);
    return true;
}

} // namespace platform

#else
#include <cstring>
#include <string>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

// The testbed's loader answers ordinal look-ups on linux, through the module's own look-up
// function, and notes which module asked for which ordinal.
extern "C" void* ZorbLookUpOrdinal(void* module, unsigned ordinal);

// The working-set size of the current process. There is no Windows here: the testbed's
// Forgekit library stands in for its process memory counters.
extern "C" bool TestbedProcessWorkingSet(uint32_t* size);

namespace platform {

using Module = void*;

// ELF reads "@@" in a symbol's name as the start of its version (the GNU tools print a symbol
// of a default version as name@@VERSION), so a decorated name holding "@@" is found as that
// symbol of that version.
inline void* Symbol(Module module, const char* name)
{
    const char* version = std::strstr(name, "@@");
    if (!version)
        return dlsym(module, name);
    return dlvsym(module, std::string(name, version).c_str(), version + 2);
}

inline void* Ordinal(Module module, unsigned ordinal)
{
    return ZorbLookUpOrdinal(module, ordinal);
}

// A sibling module's export of frame/sibling_table.h: by its name, as the testbed's siblings
// export on linux.
inline void* SiblingExport(Module module, unsigned, const char* name)
{
    return Symbol(module, name);
}

// A module already in the process, found by its file name (each module's soname) among the
// loaded objects alone: a name the process has not loaded is not searched for on disk, so a
// missing module costs a walk of the loaded list, not a search of the library path. Nothing
// here allocates, as a module out of memory looks its siblings up too; a name too long for the
// buffer is no module's.
inline Module Loaded(const wchar_t* name)
{
    struct Search {
        char file[256] = {};
        const char* path = nullptr; // the loaded object's own name, valid while it stays loaded
    } search;
    for (size_t i = 0; name[i]; ++i) {
        if (i + 1 == sizeof search.file)
            return nullptr;
        search.file[i] = static_cast<char>(name[i]);
    }
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            const char* slash = std::strrchr(info->dlpi_name, '/');
            if (std::strcmp(slash ? slash + 1 : info->dlpi_name, wanted->file) != 0)
                return 0;
            wanted->path = info->dlpi_name;
            return 1;
        },
        &search);
    if (!search.path)
        return nullptr;
    Module module = dlopen(search.path, RTLD_NOW | RTLD_NOLOAD);
    if (module)
        dlclose(module); // the module stays: it was loaded before this look-up
    return module;
}

// Ends the whole process at once with the exit code; nothing further runs.
inline void EndProcess(unsigned code)
{
    _exit(static_cast<int>(code));
}

inline bool WorkingSetSize(uint32_t* size)
{
    return TestbedProcessWorkingSet(size);
}

} // namespace platform

#endif
