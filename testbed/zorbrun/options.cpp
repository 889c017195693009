#include "options.h"
#include <sstream>

namespace zorbrun {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

fk::Edition ParseEdition(const std::string& name)
{
    if (name == "english")
        return fk::Edition::English;
    if (name == "demo")
        return fk::Edition::Demo;
    if (name == "international")
        return fk::Edition::International;
    if (name == "bestseller")
        return fk::Edition::BestSeller;
    throw UsageError("unknown edition \"" + name + "\" (english, demo, international or bestseller)");
}

SettingOverride ParseSetting(const std::string& text)
{
    const size_t dot = text.find('.');
    const size_t equals = text.find('=');
    if (dot == std::string::npos || equals == std::string::npos || dot > equals || dot == 0 || equals == dot + 1)
        throw UsageError("--set takes Module.Setting=Value, not \"" + text + "\"");
    return {text.substr(0, dot), text.substr(dot + 1, equals - dot - 1), text.substr(equals + 1)};
}

std::vector<std::string> ParseKeys(const std::string& text)
{
    std::vector<std::string> keys = Split(text, ' ');
    for (const std::string& key : keys)
        if (key != "T" && key != "R")
            throw UsageError("--keys takes T and R separated by spaces, not \"" + key + "\"");
    return keys;
}

} // namespace

Options Parse(const std::vector<std::string>& arguments, const std::string& defaultPluginDir)
{
    Options options;
    options.pluginDir = defaultPluginDir;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--plugins")
            options.pluginDir = value();
        else if (option == "--load")
            options.load = Split(value(), ',');
        else if (option == "--edition")
            options.edition = ParseEdition(value());
        else if (option == "--set")
            options.settings.push_back(ParseSetting(value()));
        else if (option == "--keys")
            options.keys = ParseKeys(value());
        else if (option == "--hack")
            options.hacks.push_back(value());
        else if (option == "--mods")
            options.mods.push_back(value());
        else if (option == "--text")
            options.text = true;
        else if (option == "--patches")
            options.patches = true;
        else
            throw UsageError("unknown option \"" + option + "\"");
    }
    return options;
}

} // namespace zorbrun
