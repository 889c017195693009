// Ordinal look-ups, each noted with who asked, so a test can list what a module binds. On linux
// the testbed's loader answers them through the module's ZorbOrdinal function; on win32 the
// launcher points each module's import of GetProcAddress here.
#include "forgekit/testbed.h"
#include "forgekit/platform.h"

namespace {

std::vector<fk::OrdinalLookUp>& LookUps()
{
    static auto* lookUps = new std::vector<fk::OrdinalLookUp>;
    return *lookUps;
}

} // namespace

namespace fk {

const std::vector<OrdinalLookUp>& OrdinalLookUps()
{
    return LookUps();
}

void ClearOrdinalLookUps()
{
    LookUps().clear();
}

} // namespace fk

#if defined(_WIN32)

namespace {

FARPROC WINAPI NotedGetProcAddress(HMODULE module, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        LookUps().push_back({platform::ModuleNameAt(__builtin_return_address(0)), platform::ModuleNameAt(module),
            static_cast<unsigned>(reinterpret_cast<uintptr_t>(name))});
    return GetProcAddress(module, name);
}

} // namespace

void* fk::OrdinalLookUpQuery()
{
    return reinterpret_cast<void*>(&NotedGetProcAddress);
}

#else

void* fk::OrdinalLookUpQuery()
{
    return nullptr;
}

extern "C" FK_API void* ZorbLookUpOrdinal(void* module, unsigned ordinal)
{
    using Lookup = void* (*)(unsigned);
    auto lookup = reinterpret_cast<Lookup>(dlsym(module, "ZorbOrdinal"));
    if (!lookup)
        return nullptr;
    LookUps().push_back({platform::ModuleNameAt(__builtin_return_address(0)),
        platform::ModuleNameAt(reinterpret_cast<void*>(lookup)), ordinal});
    return lookup(ordinal);
}
#endif
