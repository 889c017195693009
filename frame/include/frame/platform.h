#pragma once
// The one place that differs between targets: module loading, ordinal look-up, the few
// Windows calls the modules make, and the commands the testbed's tests run.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cstdint>
#endif

namespace platform {

#if defined(_WIN32)
using Module = HMODULE;

// The file the last Load was given, which Windows' error texts name as %1.
inline std::string& LoadedPath()
{
    static std::string path;
    return path;
}

// Loaded by its full path; the module's own folder is searched first for the modules it
// imports, as its siblings lie beside it.
inline Module Load(const std::string& path)
{
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wchar_t full[MAX_PATH];
    if (!GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr))
        return nullptr;
    LoadedPath() = path;
    return LoadLibraryExW(full, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

inline void Unload(Module module)
{
    FreeLibrary(module);
}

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

// Why the last Load failed, with the file named where Windows' text has an insert (every insert
// a text may hold is given the file).
inline std::string LastError()
{
    const DWORD error = GetLastError();
    char text[512];
    DWORD_PTR inserts[99];
    for (DWORD_PTR& insert : inserts)
        insert = reinterpret_cast<DWORD_PTR>(LoadedPath().c_str());
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, error, 0, text,
                                  sizeof text, reinterpret_cast<va_list*>(inserts));
    while (length && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        --length;
    return "error " + std::to_string(error) + (length ? ": " + std::string(text, length) : "");
}

inline Module Loaded(const wchar_t* name)
{
    return GetModuleHandleW(name);
}

inline std::string ModuleNameAt(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const char*>(address), &module))
        return "";
    char path[MAX_PATH];
    std::string name(path, GetModuleFileNameA(module, path, MAX_PATH));
    return name.substr(name.find_last_of("\\/") + 1);
}

// Ends the process with status 3 after the seconds, unless it has ended by then: a watchdog
// for code that must not loop forever.
inline DWORD WINAPI EndProcessLater(void* milliseconds)
{
    Sleep(static_cast<DWORD>(reinterpret_cast<uintptr_t>(milliseconds)));
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

// Ends the whole process at once with the exit code; nothing further runs.
inline void EndProcess(unsigned code)
{
    TerminateProcess(GetCurrentProcess(), code);
}

inline void EndProcessAfter(unsigned seconds)
{
    void* milliseconds = reinterpret_cast<void*>(static_cast<uintptr_t>(seconds) * 1000);
    CreateThread(nullptr, 0, &EndProcessLater, milliseconds, 0, nullptr);
}

// The exit status of a command from what pclose returned.
inline int CommandStatus(int status)
{
    return status;
}

namespace detail {

// One word of a POSIX shell command line, from `at` on: blanks end it, '...' and "..." quote,
// a backslash escapes a quote, a blank or a backslash (inside "..." a backslash, ", $ or `).
// Before anything else it stands for itself, as in the folders of a Windows path.
inline std::string ShellWord(const std::string& line, size_t& at)
{
    std::string word;
    char quote = 0;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (!quote && (c == ' ' || c == '\t'))
            break;
        if (c == '\\' && quote != '\'' && at + 1 < line.size() &&
            std::string(quote ? "\\\"$`" : "\\\"' \t").find(line[at + 1]) != std::string::npos) {
            word += line[++at];
        } else if (c == '\'' || c == '"') {
            if (!quote)
                quote = c;
            else if (quote == c)
                quote = 0;
            else
                word += c;
        } else {
            word += c;
        }
    }
    return word;
}

// A word as the C run-time's command-line parser reads it back.
inline std::string QuotedArgument(const std::string& word)
{
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

} // namespace detail

// Runs a command line written as a POSIX shell reads it, its words quoted with '...' or "..."
// and "2>FILE" sending its errors to a file, and opens what it prints; pclose ends it.
inline FILE* OpenCommand(const std::string& command)
{
    std::string line;
    for (size_t at = command.find_first_not_of(" \t"); at < command.size(); at = command.find_first_not_of(" \t", at)) {
        if (!line.empty())
            line += ' ';
        if (command.compare(at, 2, "2>") == 0) {
            line += "2>";
            at += 2;
        }
        line += detail::QuotedArgument(detail::ShellWord(command, at));
    }
    // The command interpreter takes off the outermost pair of quotes.
    return _popen(("\"" + line + "\"").c_str(), "rb");
}
// Memory at exactly [base, base + size), read-write (and executable when asked); false when any
// of it is taken.
inline bool MapFixed(void* base, size_t size, bool executable)
{
    const DWORD protection = executable ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE;
    return VirtualAlloc(base, size, MEM_RESERVE | MEM_COMMIT, protection) == base;
}

// The host region [base, base + size): the program's own ".hostimg" section holds it, so none
// of it is the program's code or data; made read-write-executable.
inline bool TakeHostRegion(void* base, size_t size)
{
    const auto* program = reinterpret_cast<const uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(program);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(program + dos->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    const auto begin = reinterpret_cast<uintptr_t>(base);
    for (unsigned i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
        if (std::memcmp(section->Name, ".hostimg", 8) != 0)
            continue;
        const uintptr_t start = reinterpret_cast<uintptr_t>(program) + section->VirtualAddress;
        if (begin < start || begin + size > start + section->Misc.VirtualSize)
            return false;
        DWORD old = 0;
        return VirtualProtect(base, size, PAGE_EXECUTE_READWRITE, &old) != 0;
    }
    return false;
}

// The working-set size of the current process, from its memory counters; false when the
// query fails.
inline bool WorkingSetSize(uint32_t* size)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return false;
    *size = static_cast<uint32_t>(counters.WorkingSetSize);
    return true;
}

// Points the module's imports of the named function at the replacement (the testbed standing in
// for a Windows call); false when the module imports no such function.
inline bool RedirectImport(Module module, const char* function, void* replacement)
{
    auto* base = reinterpret_cast<uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return false;
    bool found = false;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        const DWORD lookup = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + lookup);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0)
                continue;
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            slots->u1.Function = reinterpret_cast<uintptr_t>(replacement);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            found = true;
        }
    }
    return found;
}

// A file opened for reading, whatever its size.
inline std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

// The size of an open file, 64 bits wide so that no size is cut; false unless it is a regular file.
inline bool RegularFileSize(std::FILE* stream, uint64_t& size)
{
    struct _stat64 info {};
    if (_fstat64(_fileno(stream), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

// Where a module's manifest is looked for: the "DATA" resource "META.INI" in language 3081.
constexpr unsigned ManifestLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_AUS);

inline std::string ManifestLookedFor()
{
    return "resource type DATA, name META.INI, language " + std::to_string(ManifestLanguage) + " (English, Australia)";
}

// The languages a module holds its "DATA" resource "META.INI" in, for the message that says
// why its manifest was not found.
inline BOOL CALLBACK AddManifestLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found)
{
    reinterpret_cast<std::vector<unsigned>*>(found)->push_back(language);
    return TRUE;
}

inline std::vector<unsigned> ManifestLanguages(Module module)
{
    std::vector<unsigned> languages;
    EnumResourceLanguagesA(module, "DATA", "META.INI", &AddManifestLanguage, reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// A loaded module's manifest text: its "DATA" resource "META.INI" (language 3081); empty when
// it has none.
inline std::string ManifestText(Module module)
{
    HRSRC resource = FindResourceExA(module, "DATA", "META.INI", ManifestLanguage);
    if (!resource)
        return "";
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(text, SizeofResource(module, resource));
}


#else
using Module = void*;

// Why the last Load failed.
inline std::string& LoadFailure()
{
    static std::string text;
    return text;
}

inline Module Load(const std::string& path)
{
    Module module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        LoadFailure() = error ? error : "unknown error";
    }
    return module;
}

inline void Unload(Module module)
{
    dlclose(module);
}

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

} // namespace platform

// The testbed's loader answers ordinal look-ups on linux, through the module's own look-up
// function, and notes which module asked for which ordinal.
extern "C" void* ZorbLookUpOrdinal(void* module, unsigned ordinal);

namespace platform {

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

// Why the last Load failed.
inline std::string LastError()
{
    return LoadFailure();
}

// A module already in the process, found by its file name (each module's soname).
inline Module Loaded(const wchar_t* name)
{
    std::string narrow;
    for (const wchar_t* c = name; *c; ++c)
        narrow += static_cast<char>(*c);
    Module module = dlopen(narrow.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module)
        dlclose(module);  // the module stays: it was loaded before this look-up
    return module;
}

// The file name of the module whose code or data holds the address.
inline std::string ModuleNameAt(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return "";
    std::string path = info.dli_fname;
    return path.substr(path.find_last_of('/') + 1);
}

// Ends the whole process at once with the exit code; nothing further runs.
inline void EndProcess(unsigned code)
{
    _exit(static_cast<int>(code));
}

// Ends the process (SIGALRM) after the seconds, unless it has ended by then: a watchdog for
// code that must not loop forever.
inline void EndProcessAfter(unsigned seconds)
{
    alarm(seconds);
}

// Runs a command line as the shell reads it and opens what it prints; pclose ends it.
inline FILE* OpenCommand(const std::string& command)
{
    return popen(command.c_str(), "r");
}

// The exit status of a command from what pclose returned; -1 when it did not exit.
inline int CommandStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Memory at exactly [base, base + size), read-write (and executable when asked); false when any
// of it is taken.
inline bool MapFixed(void* base, size_t size, bool executable)
{
    const int protection = PROT_READ | PROT_WRITE | (executable ? PROT_EXEC : 0);
    return mmap(base, size, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0) == base;
}

// The host region [base, base + size), mapped read-write-executable at its real addresses.
inline bool TakeHostRegion(void* base, size_t size)
{
    return MapFixed(base, size, true);
}

// The working-set size of the current process. There is no Windows here: the testbed's
// Forgekit library stands in for its process memory counters.
extern "C" bool TestbedProcessWorkingSet(uint32_t* size);

inline bool WorkingSetSize(uint32_t* size)
{
    return TestbedProcessWorkingSet(size);
}

// Modules find the testbed's stand-ins for Windows calls by symbol: nothing to redirect.
inline bool RedirectImport(Module, const char*, void*)
{
    return false;
}

// A file opened for reading, whatever its size: the large-file open, since a plain 32-bit open
// refuses a file of 2 GiB or more.
inline std::FILE* OpenForReading(const std::string& path)
{
    return fopen64(path.c_str(), "rb");
}

// The size of an open file, 64 bits wide so that no size is cut; false unless it is a regular file.
inline bool RegularFileSize(std::FILE* stream, uint64_t& size)
{
    struct stat64 info {};
    if (fstat64(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

inline std::string ManifestLookedFor()
{
    return "symbols ZorbManifest and ZorbManifestSize";
}

// Resources have no languages on linux.
inline std::vector<unsigned> ManifestLanguages(Module)
{
    return {};
}

// A loaded module's manifest text: the copy it carries as ZorbManifest; empty when it has none.
inline std::string ManifestText(Module module)
{
    auto* text = static_cast<const char*>(dlsym(module, "ZorbManifest"));
    auto* size = static_cast<const unsigned*>(dlsym(module, "ZorbManifestSize"));
    return text && size ? std::string(text, *size) : "";
}

#endif

} // namespace platform
