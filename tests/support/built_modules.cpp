#include "built_modules.h"
#include <sstream>

// ZORB_MODULES: "Name=manifest" entries separated by commas, from the build.
std::vector<BuiltModule> BuiltModules()
{
    std::vector<BuiltModule> modules;
    std::stringstream list(ZORB_MODULES);
    for (std::string entry; std::getline(list, entry, ',');) {
        const size_t equals = entry.find('=');
        modules.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return modules;
}
