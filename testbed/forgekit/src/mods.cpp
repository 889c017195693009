// The active mods and their files: ForEachMod walks the launcher's mod roots, and the mod file
// system opens files that lie under one of them.
#include <cstdio>
#include <filesystem>
#include <limits>
#include "forgekit/testbed.h"
#include "frame/host.h"
#include "forgekit/platform.h"
#include "services.h"
#include "testbed_clock.h"

namespace {

std::vector<fk::ModFileRequest>& Requests()
{
    static auto* requests = new std::vector<fk::ModFileRequest>;
    return *requests;
}

size_t openFiles = 0;

// An open mod file: a host-style object whose table the modules call by slot.
struct ModFile {
    void** VirtualTable; // 0x00
    std::FILE* Stream;   // 0x04
    uint64_t Size;       // the testbed's own: what ModFileSize answers
};

// The mod file system stands for the launcher's: its calls count as the testbed's own time.
void* ZB_MEMBER DeleteModFile(ModFile* file, unsigned flags)
{
    const TestbedClock clock;
    std::fclose(file->Stream);
    --openFiles;
    if (flags & 1)
        delete file;
    return file;
}

uint32_t ZB_MEMBER ReadModFile(ModFile* file, void* buffer, uint32_t elementSize, uint32_t count)
{
    const TestbedClock clock;
    return static_cast<uint32_t>(std::fread(buffer, elementSize, count, file->Stream));
}

void* modFileTable[] = {reinterpret_cast<void*>(&DeleteModFile), reinterpret_cast<void*>(&ReadModFile)};
static_assert(ModFileReadSlot == 1);

// Paths are narrow file names widened byte by byte; anything wider names no file.
bool Narrow(const std::wstring& wide, std::string& narrow)
{
    for (wchar_t c : wide) {
        if (static_cast<uint32_t>(c) > 0xFF)
            return false;
        narrow += static_cast<char>(c);
    }
    return true;
}

bool UnderModRoot(const std::wstring& path)
{
    fk::LauncherServices* launcher = fk::Services();
    if (!launcher)
        return false;
    // Any of the path's folders, followed by more than a slash, may be a root.
    for (size_t slash = path.find(L'/', 1); slash != std::wstring::npos && slash + 1 < path.size();
         slash = path.find(L'/', slash + 1))
        if (launcher->IsModRoot(path.substr(0, slash)))
            return true;
    return false;
}

// Only a regular file is opened; its size is taken once, 64 bits wide, from the open file.
ModFile* Open(const std::wstring& path)
{
    std::string narrow;
    std::error_code error;
    if (!UnderModRoot(path) || !Narrow(path, narrow) || !std::filesystem::is_regular_file(narrow, error))
        return nullptr;
    std::FILE* stream = platform::OpenForReading(narrow);
    if (!stream)
        return nullptr;
    uint64_t size = 0;
    if (!platform::RegularFileSize(stream, size)) {
        std::fclose(stream);
        return nullptr;
    }
    ++openFiles;
    return new ModFile {modFileTable, stream, size};
}

// The mod file system's own object; OpenModFile is its member.
struct ModFileSystemObject {
    uint32_t Reserved;
} modFileSystem;

} // namespace

extern "C" {

void* ModFileSystem = &modFileSystem;

// A callback that answers false ends the walk, as the launcher's does: the later mods are not
// offered.
void ForEachMod(ModCallback callback, int, int)
{
    fk::LauncherServices* launcher = fk::Services();
    if (!launcher)
        return;
    for (const std::wstring& root : launcher->ModRoots())
        if (!callback(root.c_str()))
            return;
}

void* ZB_MEMBER OpenModFile(void*, const wchar_t* path, int a, int b, int c, int d, int e, int f)
{
    const TestbedClock clock;
    ModFile* file = Open(path);
    Requests().push_back({path, {a, b, c, d, e, f}, file != nullptr});
    return file;
}

// A length the 32-bit answer cannot hold is not cut to its low bits: the answer is then
// 0xFFFFFFFF and the result false, so a reader sees a file too large either way.
bool ModFileSize(void* file, uint32_t* length)
{
    const TestbedClock clock;
    const uint64_t size = static_cast<ModFile*>(file)->Size;
    if (size > std::numeric_limits<uint32_t>::max()) {
        *length = std::numeric_limits<uint32_t>::max();
        return false;
    }
    *length = static_cast<uint32_t>(size);
    return true;
}

void CloseModFile(void* file)
{
    host::CallSlot<void*>(file, 0, 1u);
}

} // extern "C"

namespace fk {

std::vector<ModFileRequest> ModFileRequests()
{
    return Requests();
}

void ClearModFileRequests()
{
    Requests().clear();
}

size_t OpenModFileCount()
{
    return openFiles;
}

} // namespace fk
