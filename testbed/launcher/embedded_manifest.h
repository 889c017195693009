#pragma once
// Reads a loaded module's manifest text: the "DATA"/"META.INI" resource on win32, the
// embedded copy on linux.
#include <string>
#include "forgekit/platform.h"

namespace testbed {
// The manifest text of the module NAME; a module without one is refused with a message that
// names the module, what was looked for and, on win32, the language its manifest is in when it
// is in another.
std::string EmbeddedManifest(platform::Module module, const std::string& name);
} // namespace testbed
