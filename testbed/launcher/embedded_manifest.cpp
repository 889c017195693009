/*
 * Gets a module's manifest text through the platform layer and turns an empty result into a
 * LaunchError.
 */
#include "embedded_manifest.h"
#include "launcher.h"

namespace testbed {

std::string EmbeddedManifest(platform::Module module)
{
    std::string text = platform::ManifestText(module);
    if (text.empty())
        throw LaunchError("module has no manifest");
    return text;
}

} // namespace testbed
