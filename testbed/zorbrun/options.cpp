#include "options.h"
#include <charconv>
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

uint32_t ParseLevels(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--levels takes a level count, not \"" + text + "\"");
    return static_cast<uint32_t>(std::stoul(text));
}

// A whole decimal number from 1 to most, or nothing.
std::optional<uint32_t> ParseCount(const std::string& text, uint32_t most)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > most)
        return std::nullopt;
    return value;
}

constexpr uint32_t MostPixels = 16384;
// A frame of 4 bytes a pixel must fit a 32-bit process beside everything else: 256 MiB.
constexpr uint32_t MostArea = 8192 * 8192;
constexpr uint32_t MostFrames = 1000000;

DisplaySize ParseSize(const std::string& text)
{
    const size_t x = text.find('x');
    const auto width = ParseCount(text.substr(0, x), MostPixels);
    const auto height = x == std::string::npos ? std::nullopt : ParseCount(text.substr(x + 1), MostPixels);
    if (!width || !height || uint64_t{*width} * *height > MostArea)
        throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(MostPixels) + ", at most " +
                         std::to_string(MostArea) + " pixels in all, not \"" + text + "\"");
    return {*width, *height};
}

int ParseFrames(const std::string& text)
{
    const auto frames = ParseCount(text, MostFrames);
    if (!frames)
        throw UsageError("--frames takes a count from 1 to " + std::to_string(MostFrames) + ", not \"" + text + "\"");
    return static_cast<int>(*frames);
}

std::string ParsePng(const std::string& text)
{
    if (text.empty())
        throw UsageError("--png takes a file name");
    return text;
}

// LEVEL,ROAD,INTERSECTION: a whole number and two names, which may be empty.
TrafficQuery ParseTraffic(const std::string& text)
{
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    int32_t level = 0;
    const char* end = text.data() + (first == std::string::npos ? text.size() : first);
    const auto [stop, error] = std::from_chars(text.data(), end, level);
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos || error != std::errc() ||
        stop != end)
        throw UsageError("--traffic takes LEVEL,ROAD,INTERSECTION, not \"" + text + "\"");
    return {level, text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

} // namespace

const char* const UsageText =
    "usage: zorbrun [options]\n"
    "Runs the modules in the testbed: start-up, the page list, the keys, frames, shut-down.\n"
    "  --plugins DIR                      the folder of built modules\n"
    "  --load NAME,NAME                   the modules to load (default: every built one)\n"
    "  --edition E                        english, demo, international or bestseller\n"
    "  --set Module.Setting=Value         a launcher setting (repeatable)\n"
    "  --hack NAME                        a hack that counts as loaded (repeatable)\n"
    "  --mods DIR                         an active mod folder, in mod order (repeatable)\n"
    "  --unsafe-script-libraries          give the mods' Lua scripts files, the shell and native code\n"
    "  --world FILE                       the game world, a JSON world file\n"
    "  --keys \"T R\"                       key presses after the page list is built\n"
    "  --frames N                         the number of frames drawn (default 1)\n"
    "  --size WxH                         the display size in pixels\n"
    "  --levels N                         the level count Tallyman reports\n"
    "  --text                             print the current page's text after the last frame\n"
    "  --png FILE                         write the last frame as a PNG picture\n"
    "  --patches                          print every patch after start-up\n"
    "  --traffic LEVEL,ROAD,INTERSECTION  print what Laneward's traffic code does there (repeatable)\n"
    "  --check-mods                       report what each mod's Tonewright.xml and Laneward.xml did, line by line\n"
    "  --help, -h                         print this text\n"
    "Exit status: 0 done, 1 failed (--check-mods: some element did nothing), 2 usage error.\n";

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
        else if (option == "--unsafe-script-libraries")
            options.unsafeScriptLibraries = true;
        else if (option == "--text")
            options.text = true;
        else if (option == "--patches")
            options.patches = true;
        else if (option == "--levels")
            options.levels = ParseLevels(value());
        else if (option == "--png")
            options.png = ParsePng(value());
        else if (option == "--frames")
            options.frames = ParseFrames(value());
        else if (option == "--size")
            options.size = ParseSize(value());
        else if (option == "--world")
            options.world = value();
        else if (option == "--traffic")
            options.traffic.push_back(ParseTraffic(value()));
        else if (option == "--check-mods")
            options.checkMods = true;
        else if (option == "--help" || option == "-h")
            options.help = true;
        else
            throw UsageError("unknown option \"" + option + "\"");
    }
    return options;
}

} // namespace zorbrun
