#pragma once
// The launcher's check of a module file before the system loader sees it. The system loader
// trusts the offsets and addresses in a file's headers: one that points outside the file, or
// outside what the file loads, crashes it (a fault inside dlopen or LoadLibrary) or hangs it,
// where the launcher must refuse the file and go on to say so.
#include <string>

namespace testbed {

// Empty when the module file at the path holds all that its headers point at; else what is
// wrong with it, in a few words.
std::string WhyNotAModuleFile(const std::string& path);

} // namespace testbed
