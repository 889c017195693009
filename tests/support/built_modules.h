#pragma once
// The plug-in modules this build makes (every zorb_module), each with its manifest file.
#include <ostream>
#include <string>
#include <vector>

struct BuiltModule {
    std::string name;     // internal name, "Peerglass"
    std::string manifest; // the manifest file it was built with
};

std::vector<BuiltModule> BuiltModules();

inline void PrintTo(const BuiltModule& module, std::ostream* out)
{
    *out << module.name;
}
