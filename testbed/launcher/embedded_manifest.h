#pragma once
// Reads a loaded module's manifest text: the "DATA"/"META.INI" resource on win32, the
// embedded copy on linux.
#include <string>
#include "frame/platform.h"

namespace testbed {
std::string EmbeddedManifest(platform::Module module);
}
