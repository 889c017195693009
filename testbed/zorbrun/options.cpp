#include "options.h"
#include <algorithm>
#include <charconv>
#include <sstream>
#include "mod_xml_integer.h"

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

constexpr int32_t LauncherMessage = 2;
constexpr int32_t ScriptsMessage = 37;
constexpr int32_t StartMessage = 0;
// Messages whose data the modules read: a key message and a page text.
constexpr int32_t KeyMessage = 4;
constexpr int32_t PageTextMessage = 46;

SessionStep ParseStep(const std::string& text)
{
    if (text == "frames")
        return {SessionStep::Kind::Frames, 0};
    int32_t message = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, message);
    if (error != std::errc() || stop != end || message < 0)
        throw UsageError("--order takes message numbers and \"frames\", not \"" + text + "\"");
    if (message == KeyMessage || message == PageTextMessage)
        throw UsageError("--order cannot send message " + text + ": the modules read its data (keys come with --keys)");
    if (message == ScriptsMessage)
        return {SessionStep::Kind::Scripts, message};
    return {SessionStep::Kind::Message, message};
}

// The modules rely on message 0 before the page list, its destruction and the frames: without it
// they hold no launcher record to read their settings through.
void RefuseUnstartedPages(const std::vector<SessionStep>& order)
{
    for (const SessionStep& step : order) {
        if (step.kind == SessionStep::Kind::Message && step.message == StartMessage)
            return;
        if (step.kind == SessionStep::Kind::Frames || step.message == 25 || step.message == 29)
            throw UsageError("--order sends " + StepName(step) + " before 0: the modules start with message 0");
    }
    throw UsageError("--order needs message 0: the modules start with it");
}

// Start-up, the launcher pointer, the scripts and the frames happen once a session at most.
std::vector<SessionStep> ParseOrder(const std::string& text)
{
    std::vector<SessionStep> order;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    for (const std::string& part : Split(spaced, ' ')) {
        const SessionStep step = ParseStep(part);
        const bool once = step.kind != SessionStep::Kind::Message || step.message == StartMessage ||
                          step.message == LauncherMessage;
        const auto same = [&](const SessionStep& other) { return StepName(other) == StepName(step); };
        if (once && std::any_of(order.begin(), order.end(), same))
            throw UsageError("--order gives " + part + " twice: it comes once a session");
        order.push_back(step);
    }
    RefuseUnstartedPages(order);
    return order;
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

// 0xRRGGBB, or 0xRRGGBB,0xRRGGBB for a gradient from the top row to the bottom row.
renderer::Backdrop ParseBackdrop(const std::string& text)
{
    auto colour = [&text](const std::string& part) {
        if (part.size() != 8 || part.compare(0, 2, "0x") != 0 ||
            part.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            throw UsageError("--backdrop takes 0xRRGGBB or 0xRRGGBB,0xRRGGBB, not \"" + text + "\"");
        return static_cast<uint32_t>(std::stoul(part.substr(2), nullptr, 16));
    };
    const size_t comma = text.find(',');
    const uint32_t top = colour(text.substr(0, comma));
    return {top, comma == std::string::npos ? top : colour(text.substr(comma + 1))};
}

// LEVEL,ROAD,INTERSECTION: a level as a file's Index reads (white space, a signed whole number,
// anything after it ignored) and two names, which may be empty.
TrafficQuery ParseTraffic(const std::string& text)
{
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    int32_t level = 0;
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos ||
        ReadIntegerText(text.substr(0, first).c_str(), level) != IntegerText::Value)
        throw UsageError("--traffic takes LEVEL,ROAD,INTERSECTION, not \"" + text + "\"");
    return {level, text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

// Options that only a session uses, which --check-mods cannot honour.
bool IsSessionOption(const std::string& option)
{
    static const char* const session[] = {"--plugins", "--load",   "--set",  "--hack",  "--keys",    "--text",
                                          "--patches", "--levels", "--png",  "--frames", "--size", "--traffic",
                                          "--watch"};
    for (const char* name : session)
        if (option == name)
            return true;
    return false;
}

// The first --plugins replaces the build's folder; each further one is searched after those
// before it.
void AddPluginDir(Options& options, const std::string& dir, bool& given)
{
    if (!given)
        options.pluginDirs.clear();
    given = true;
    options.pluginDirs.push_back(dir);
}

void CheckCombination(const Options& options)
{
    if (!options.checkMods || options.help)
        return;
    if (!options.sessionOptions.empty())
        throw UsageError("--check-mods runs no session, so " + options.sessionOptions.front() +
                         " cannot be used with it");
    if (options.mods.empty())
        throw UsageError("--check-mods: no mod folders given (--mods DIR)");
}

} // namespace

std::vector<SessionStep> DefaultOrder()
{
    return {{SessionStep::Kind::Message, StartMessage}, {SessionStep::Kind::Message, LauncherMessage},
            {SessionStep::Kind::Scripts, ScriptsMessage}, {SessionStep::Kind::Message, 25},
            {SessionStep::Kind::Frames, 0}, {SessionStep::Kind::Message, 29}};
}

std::string StepName(const SessionStep& step)
{
    return step.kind == SessionStep::Kind::Frames ? "frames" : std::to_string(step.message);
}

const char* const UsageText =
    "usage: zorbrun [options]\n"
    "Runs the modules in the testbed: start-up, the page list, the keys, frames, shut-down.\n"
    "  --plugins DIR                      a folder of built modules (repeatable: searched in order)\n"
    "  --load NAME,NAME                   the modules to load (default: every built one)\n"
    "  --edition E                        english, demo, international or bestseller\n"
    "  --set Module.Setting=Value         a launcher setting (repeatable)\n"
    "  --hack NAME                        a hack that counts as loaded (repeatable)\n"
    "  --mods DIR                         an active mod folder, in mod order (repeatable)\n"
    "  --unsafe-script-libraries          give the mods' Lua scripts files, the shell and native code\n"
    "  --world FILE                       the game world, a JSON world file\n"
    "  --keys \"T R\"                       key presses before the next frame (repeatable: one a frame)\n"
    "  --order \"0 2 37 25 frames 29\"      the session's messages in this order; 37 runs the scripts\n"
    "  --references                       print the references held in each Lua registry after every step\n"
    "  --frames N                         the number of frames drawn (default 1)\n"
    "  --size WxH                         the display size in pixels\n"
    "  --levels N                         the level count Tallyman reports\n"
    "  --text                             print the current page's text after the last frame\n"
    "  --png FILE                         write the last frame as a PNG picture\n"
    "  --backdrop 0xRRGGBB[,0xRRGGBB]     the picture's backdrop: a colour or a gradient from top to bottom\n"
    "  --patches                          print every patch after start-up\n"
    "  --traffic LEVEL,ROAD,INTERSECTION  print what Laneward's traffic code does there (repeatable)\n"
    "  --check-mods                       report what each mod's Tonewright.xml and Laneward.xml did, line by line,\n"
    "                                     and compile its scripts (with --mods, and --world or --edition; no session runs)\n"
    "  --watch                            run again after each change of a mod file or the world file; Ctrl-C ends\n"
    "  --help, -h                         print this text\n"
    "Exit status: 0 done, 1 failed (--check-mods: some element did nothing), 2 usage error.\n";

Options Parse(const std::vector<std::string>& arguments, const std::string& defaultPluginDir)
{
    Options options;
    bool pluginsGiven = false;
    options.order = DefaultOrder();
    options.pluginDirs = {defaultPluginDir};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--plugins")
            AddPluginDir(options, value(), pluginsGiven);
        else if (option == "--load")
            options.load = Split(value(), ',');
        else if (option == "--edition")
            options.edition = ParseEdition(value());
        else if (option == "--set")
            options.settings.push_back(ParseSetting(value()));
        else if (option == "--keys")
            options.keys.push_back(ParseKeys(value()));
        else if (option == "--order")
            options.order = ParseOrder(value());
        else if (option == "--references")
            options.references = true;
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
        else if (option == "--backdrop")
            options.backdrop = ParseBackdrop(value());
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
        else if (option == "--watch")
            options.watch = true;
        else if (option == "--help" || option == "-h")
            options.help = true;
        else
            throw UsageError("unknown option \"" + option + "\"");
        if (IsSessionOption(option))
            options.sessionOptions.push_back(option);
    }
    CheckCombination(options);
    return options;
}

} // namespace zorbrun
