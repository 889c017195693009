#pragma once
// What differs between targets for the testbed: loading module files and why a load failed,
// the module an address lies in, memory at fixed addresses and the host region, redirecting a
// module's imports, large files, and a module's manifest.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include "frame/platform.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

namespace platform {

#if defined(_WIN32)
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
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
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
    struct _stat64 info { };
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

// Why the last Load failed.
inline std::string LastError()
{
    return LoadFailure();
}

// The file name of the module whose code or data holds the address.
inline std::string ModuleNameAt(const void* address)
{
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname)
        return "";
    std::string path = info.dli_fname;
    return path.substr(path.find_last_of('/') + 1);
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
    struct stat64 info { };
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
