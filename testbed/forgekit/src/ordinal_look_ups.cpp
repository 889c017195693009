// The linux loader's ordinal look-up: a module's ordinal-only exports are behind its ZorbOrdinal
// function. Each look-up is noted with who asked, so a test can list what a module binds.
#include "forgekit/testbed.h"
#include "frame/platform.h"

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

#if !defined(_WIN32)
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
