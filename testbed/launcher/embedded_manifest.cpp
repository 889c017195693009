#include "embedded_manifest.h"
#include "launcher.h"

namespace testbed {

std::string EmbeddedManifest(platform::Module module, const std::string& name)
{
    std::string text = platform::ManifestText(module);
    if (!text.empty())
        return text;
    std::string message = "module " + name + " has no manifest: no " + platform::ManifestLookedFor();
    const std::vector<unsigned> languages = platform::ManifestLanguages(module);
    for (size_t i = 0; i < languages.size(); ++i)
        message += (i == 0 ? "; it has one in language " : ", ") + std::to_string(languages[i]);
    throw LaunchError(message);
}

} // namespace testbed
