#include "embedded_manifest.h"
#include "launcher.h"

namespace testbed {

#if defined(_WIN32)
std::string EmbeddedManifest(platform::Module module)
{
    HRSRC resource = FindResourceExA(module, "DATA", "META.INI", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_AUS));
    if (!resource)
        throw LaunchError("module has no META.INI resource");
    HGLOBAL loaded = LoadResource(module, resource);
    const char* text = static_cast<const char*>(LockResource(loaded));
    return std::string(text, SizeofResource(module, resource));
}
#else
std::string EmbeddedManifest(platform::Module module)
{
    auto* text = static_cast<const char*>(platform::Symbol(module, "ZorbManifest"));
    auto* size = static_cast<const unsigned*>(platform::Symbol(module, "ZorbManifestSize"));
    if (!text || !size)
        throw LaunchError("module has no embedded manifest");
    return std::string(text, *size);
}
#endif

} // namespace testbed
