#pragma once
// zorbrun's command line.
#include <stdexcept>
#include <string>
#include <vector>
#include "forgekit/testbed.h"

namespace zorbrun {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SettingOverride {
    std::string module;
    std::string setting;
    std::string value;
};

struct Options {
    std::string pluginDir;
    std::vector<std::string> load;   // empty: every built module
    fk::Edition edition = fk::Edition::English;
    std::vector<SettingOverride> settings;
    std::vector<std::string> hacks;  // hacks loaded without being modules here
    std::vector<std::string> mods;   // mod root folders, in mod order
    std::vector<std::string> keys;
    bool text = false;
    bool patches = false;
};

// Throws UsageError naming what is wrong.
Options Parse(const std::vector<std::string>& arguments, const std::string& defaultPluginDir);

} // namespace zorbrun
