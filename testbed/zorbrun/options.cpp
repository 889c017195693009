/*
 * Turns the command line into an Options record and builds the help text, both from one table of
 * option declarations. Parse sets the defaults, looks up each argument in the table and calls the
 * entry's apply function, which parses the value and stores it. A malformed value is thrown as a
 * UsageError that names the option and the text given. Checks that involve several options wait
 * until the whole line has been read, so options may come in any order.
 */
#include "options.h"
#include <algorithm>
#include <charconv>
#include <sstream>
#include "launcher/launcher_messages.h"
#include "modxml/mod_xml_integer.h"

namespace zorbrun {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    // Empty parts are dropped, so "a,,b" gives a and b, and an empty text gives an empty list.
    for (std::string part; std::getline(stream, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

fk::Edition ParseEdition(const std::string& name)
{
    // Names are compared exactly, in lower case.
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
    // The first dot and the first equals sign divide the text, so the value may hold more of
    // either. In "Mod.Gain=0.5" they stand at 3 and 8, which gives Mod, Gain and 0.5.
    const size_t dot = text.find('.');
    const size_t equals = text.find('=');
    // The dot must come before the equals sign with a name on both sides of it: "Mod=0.5",
    // ".Gain=1" and "Mod.=1" are refused. An empty value is accepted.
    if (dot == std::string::npos || equals == std::string::npos || dot > equals || dot == 0 || equals == dot + 1)
        throw UsageError("--set takes Module.Setting=Value, not \"" + text + "\"");
    return {text.substr(0, dot), text.substr(dot + 1, equals - dot - 1), text.substr(equals + 1)};
}

std::vector<std::string> ParseKeys(const std::string& text)
{
    // One --keys is one frame's presses; an empty text gives a frame without any. Keys must be
    // separated, so "TR" is refused.
    std::vector<std::string> keys = Split(text, ' ');
    for (const std::string& key : keys)
        if (key != "T" && key != "R")
            throw UsageError("--keys takes T and R separated by spaces, not \"" + key + "\"");
    return keys;
}

SessionStep ParseStep(const std::string& text)
{
    // The 0 is only a filler, yet it is also the number of the start message, so code that looks
    // for the start must test the kind as well.
    if (text == "frames")
        return {SessionStep::Kind::Frames, 0};
    int32_t message = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no white space and takes no plus sign, and it reports a number too large
    // for 32 bits as an error. The comparison with end refuses trailing text such as "25x".
    const auto [stop, error] = std::from_chars(text.data(), end, message);
    if (error != std::errc() || stop != end || message < 0)
        throw UsageError("--order takes message numbers and \"frames\", not \"" + text + "\"");
    // The modules read these messages' data: a key message and a page text.
    if (message == testbed::message::Key || message == testbed::message::AppendPageText)
        throw UsageError("--order cannot send message " + text + ": the modules read its data (keys come with --keys)");
    // The step keeps its number, so StepName still shows it as the user typed the message.
    if (message == testbed::message::LuaState)
        return {SessionStep::Kind::Scripts, message};
    return {SessionStep::Kind::Message, message};
}

// The modules rely on message 0 before the page list, its destruction and the frames: without it
// they hold no launcher record to read their settings through.
void RefuseUnstartedPages(const std::vector<SessionStep>& order)
{
    // The scan ends well at the first start message, so only steps before it are judged. "2 0 25"
    // passes, while "25 0" is refused because the page list would come first.
    for (const SessionStep& step : order) {
        if (step.kind == SessionStep::Kind::Message && step.message == testbed::message::Start)
            return;
        if (step.kind == SessionStep::Kind::Frames || step.message == 25 || step.message == 29)
            throw UsageError("--order sends " + StepName(step) + " before 0: the modules start with message 0");
    }
    // Reached when the order is empty or holds only harmless messages without a start.
    throw UsageError("--order needs message 0: the modules start with it");
}

// Start-up, the launcher pointer, the scripts and the frames happen once a session at most.
std::vector<SessionStep> ParseOrder(const std::string& text)
{
    std::vector<SessionStep> order;
    std::string spaced = text;
    // Commas count as spaces, so "0,2,37" and "0 2 37" mean the same.
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    for (const std::string& part : Split(spaced, ' ')) {
        const SessionStep step = ParseStep(part);
        // Frames and scripts are recognised by their kind, the other two by number. Further
        // messages, such as 25, may be repeated.
        const bool once = step.kind != SessionStep::Kind::Message || step.message == testbed::message::Start
            || step.message == testbed::message::Launcher;
        // Comparing the names of parsed steps, not the typed text, also catches "0" followed by
        // "00".
        const auto same = [&](const SessionStep& other) { return StepName(other) == StepName(step); };
        if (once && std::any_of(order.begin(), order.end(), same))
            throw UsageError("--order gives " + part + " twice: it comes once a session");
        order.push_back(step);
    }
    // Runs on the complete list, since whether a step comes too early depends on where message 0
    // stands.
    RefuseUnstartedPages(order);
    return order;
}

uint32_t ParseLevels(const std::string& text)
{
    // Nine digits reach at most 999999999, which fits 32 bits, so stoul cannot overflow. Zero is a
    // valid count here.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--levels takes a level count, not \"" + text + "\"");
    return static_cast<uint32_t>(std::stoul(text));
}

// A whole decimal number from 1 to most, or nothing.
std::optional<uint32_t> ParseCount(const std::string& text, uint32_t most)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned value from_chars accepts no minus sign, so "-1" fails instead of wrapping
    // round. Empty text and overflow fail as well.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1 || value > most)
        return std::nullopt;
    return value;
}

// The limit for one side; the area has its own limit. 16384x4096 is exactly 67108864 pixels and
// passes, while 16384x16384 passes for each side but fails on the area.
constexpr uint32_t MostPixels = 16384;
// A frame of 4 bytes a pixel must fit a 32-bit process beside everything else: 256 MiB.
constexpr uint32_t MostArea = 8192 * 8192;
// Small enough that ParseFrames can cast the count to int without loss.
constexpr uint32_t MostFrames = 1000000;

DisplaySize ParseSize(const std::string& text)
{
    const size_t x = text.find('x');
    const auto width = ParseCount(text.substr(0, x), MostPixels);
    // Without an x there must be no height: x + 1 would wrap to 0, and "800" would be read as both
    // width and height.
    const auto height = x == std::string::npos ? std::nullopt : ParseCount(text.substr(x + 1), MostPixels);
    // The product is taken in 64 bits, so a higher side limit could not make it wrap; in 32 bits
    // 65536 times 65536 would be 0.
    if (!width || !height || uint64_t {*width} * *height > MostArea)
        throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(MostPixels) + ", at most "
            + std::to_string(MostArea) + " pixels in all, not \"" + text + "\"");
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
        // The length is fixed at eight characters: "0x" and six digits. That leaves stoul at most
        // 0xFFFFFF, and it refuses short forms and a capital X.
        if (part.size() != 8 || part.compare(0, 2, "0x") != 0
            || part.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            throw UsageError("--backdrop takes 0xRRGGBB or 0xRRGGBB,0xRRGGBB, not \"" + text + "\"");
        return static_cast<uint32_t>(std::stoul(part.substr(2), nullptr, 16));
    };
    const size_t comma = text.find(',');
    const uint32_t top = colour(text.substr(0, comma));
    // One colour serves as both top and bottom, a gradient without change. A third colour fails
    // because the text after the first comma is then too long.
    return {top, comma == std::string::npos ? top : colour(text.substr(comma + 1))};
}

// LEVEL,ROAD,INTERSECTION: a level as a file's Index reads (white space, a signed whole number,
// anything after it ignored) and two names, which may be empty.
TrafficQuery ParseTraffic(const std::string& text)
{
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    int32_t level = 0;
    // The missing comma is tested first, as second + 1 would otherwise wrap to 0. A third comma is
    // refused, so neither name can contain one, and ReadIntegerText fills level only as the last
    // test.
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos
        || ReadIntegerText(text.substr(0, first).c_str(), level) != IntegerText::Value)
        throw UsageError("--traffic takes LEVEL,ROAD,INTERSECTION, not \"" + text + "\"");
    // For "3,Main," the commas stand at 1 and 6: the road is the four characters from 2, and the
    // intersection starts at the end of the text and is empty.
    return {level, text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

void CheckCombination(const Options& options)
{
    // With --help the combination does not matter, so the user gets the help and no complaint.
    if (!options.checkMods || options.help)
        return;
    // The list holds the options in the order given, so the message names the first one that needs
    // a session.
    if (!options.sessionOptions.empty())
        throw UsageError(
            "--check-mods runs no session, so " + options.sessionOptions.front() + " cannot be used with it");
    if (options.mods.empty())
        throw UsageError("--check-mods: no mod folders given (--mods DIR)");
}

} // namespace

std::vector<SessionStep> DefaultOrder()
{
    using namespace testbed::message;
    // This is the order "0 2 37 25 frames 29" from the help text. Parse stores it without running
    // ParseOrder's checks, so a change here must itself keep the start first and the single steps
    // single.
    return {{SessionStep::Kind::Message, Start}, {SessionStep::Kind::Message, Launcher},
        {SessionStep::Kind::Scripts, LuaState}, {SessionStep::Kind::Message, BuildPages},
        {SessionStep::Kind::Frames, 0}, {SessionStep::Kind::Message, DestroyPages}};
}

std::string StepName(const SessionStep& step)
{
    // A scripts step shows its message number. Besides the messages, ParseOrder relies on this
    // text to tell whether two steps are the same.
    return step.kind == SessionStep::Kind::Frames ? "frames" : std::to_string(step.message);
}

namespace {

// What a parse carries from one option to the next.
struct ParseState {
    // Needed because pluginDirs already holds the default folder when parsing begins, so its being
    // filled does not show that --plugins was given.
    bool pluginsGiven = false;
};

// One option of the command line: its names, how --help shows its value (null: it takes
// none), its help text (a second line after "\n"), whether only a session uses it (so that
// --check-mods refuses it), and what it does to the options.
struct OptionDeclaration {
    const char* name;
    const char* alias;
    // More than help: when it is not null, Parse takes the next argument as the option's value.
    const char* value;
    const char* help;
    bool session;
    // A plain function pointer, so the lambdas in the table cannot capture; what must last between
    // options goes through state. An option without a value gets an empty string.
    void (*apply)(Options& options, const std::string& value, ParseState& state);
};

// The first --plugins replaces the build's folder; each further one is searched after those
// before it.
void AddPluginDir(Options& options, const std::string& dir, ParseState& state)
{
    // With "--plugins a --plugins b" the first call removes the default and adds a, and the second
    // only adds b.
    if (!state.pluginsGiven)
        options.pluginDirs.clear();
    state.pluginsGiven = true;
    options.pluginDirs.push_back(dir);
}

// Every option, in the order --help lists them.
const OptionDeclaration Declarations[] = {
    {"--plugins", nullptr, "DIR", "a folder of built modules (repeatable: searched in order)", true, AddPluginDir},
    {"--load", nullptr, "NAME,NAME", "the modules to load (default: every built one)", true,
        [](Options& o, const std::string& v, ParseState&) { o.load = Split(v, ','); }},
    {"--edition", nullptr, "E", "english, demo, international or bestseller", false,
        [](Options& o, const std::string& v, ParseState&) { o.edition = ParseEdition(v); }},
    {"--set", nullptr, "Module.Setting=Value", "a launcher setting (repeatable)", true,
        [](Options& o, const std::string& v, ParseState&) { o.settings.push_back(ParseSetting(v)); }},
    {"--hack", nullptr, "NAME", "a hack that counts as loaded (repeatable)", true,
        [](Options& o, const std::string& v, ParseState&) { o.hacks.push_back(v); }},
    {"--mods", nullptr, "DIR", "an active mod folder, in mod order (repeatable)", false,
        [](Options& o, const std::string& v, ParseState&) { o.mods.push_back(v); }},
    {"--unsafe-script-libraries", nullptr, nullptr, "give the mods' Lua scripts files, the shell and native code",
        false, [](Options& o, const std::string&, ParseState&) { o.unsafeScriptLibraries = true; }},
    {"--world", nullptr, "FILE", "the game world, a JSON world file", false,
        [](Options& o, const std::string& v, ParseState&) { o.world = v; }},
    {"--keys", nullptr, "\"T R\"", "key presses before the next frame (repeatable: one a frame)", true,
        [](Options& o, const std::string& v, ParseState&) { o.keys.push_back(ParseKeys(v)); }},
    {"--order", nullptr, "\"0 2 37 25 frames 29\"", "the session's messages in this order; 37 runs the scripts", false,
        [](Options& o, const std::string& v, ParseState&) { o.order = ParseOrder(v); }},
    {"--references", nullptr, nullptr, "print the references held in each Lua registry after every step", false,
        [](Options& o, const std::string&, ParseState&) { o.references = true; }},
    {"--frames", nullptr, "N", "the number of frames drawn (default 1)", true,
        [](Options& o, const std::string& v, ParseState&) { o.frames = ParseFrames(v); }},
    {"--size", nullptr, "WxH", "the display size in pixels", true,
        [](Options& o, const std::string& v, ParseState&) { o.size = ParseSize(v); }},
    {"--levels", nullptr, "N", "the level count Tallyman reports", true,
        [](Options& o, const std::string& v, ParseState&) { o.levels = ParseLevels(v); }},
    {"--text", nullptr, nullptr, "print the current page's text after the last frame", true,
        [](Options& o, const std::string&, ParseState&) { o.text = true; }},
    {"--png", nullptr, "FILE", "write the last frame as a PNG picture", true,
        [](Options& o, const std::string& v, ParseState&) { o.png = ParsePng(v); }},
    {"--backdrop", nullptr, "0xRRGGBB[,0xRRGGBB]", "the picture's backdrop: a colour or a gradient from top to bottom",
        false, [](Options& o, const std::string& v, ParseState&) { o.backdrop = ParseBackdrop(v); }},
    {"--patches", nullptr, nullptr, "print every patch after start-up", true,
        [](Options& o, const std::string&, ParseState&) { o.patches = true; }},
    {"--traffic", nullptr, "LEVEL,ROAD,INTERSECTION", "print what Laneward's traffic code does there (repeatable)",
        true, [](Options& o, const std::string& v, ParseState&) { o.traffic.push_back(ParseTraffic(v)); }},
    {"--check-mods", nullptr, nullptr,
        "report what each mod's Tonewright.xml and Laneward.xml did, line by line,\n"
        "and compile its scripts (with --mods, and --world or --edition; no session runs)",
        false, [](Options& o, const std::string&, ParseState&) { o.checkMods = true; }},
    {"--watch", nullptr, nullptr, "run again after each change of a mod file or the world file; Ctrl-C ends", true,
        [](Options& o, const std::string&, ParseState&) { o.watch = true; }},
    {"--help", "-h", nullptr, "print this text", false,
        [](Options& o, const std::string&, ParseState&) { o.help = true; }},
};

// The column the help texts start in.
constexpr size_t HelpColumn = 37;

std::string UsageLine(const OptionDeclaration& option)
{
    std::string line = "  " + std::string(option.name);
    if (option.alias)
        line += ", " + std::string(option.alias);
    if (option.value)
        line += " " + std::string(option.value);
    // Pads to the help column but leaves at least two spaces. The --traffic entry, 35 characters
    // long, just reaches column 37; a longer one would push its own help text to the right and not
    // be cut.
    line.resize(std::max(line.size() + 2, HelpColumn), ' ');
    // A line break in the help text is followed by 37 spaces, so the second line starts under the
    // first.
    for (const char* c = option.help; *c; ++c)
        line += *c == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, *c);
    return line + "\n";
}

const OptionDeclaration* Find(const std::string& name)
{
    // The whole argument must match, so "--frames=3" is not found. The alias is tested for null
    // first, as most entries have none.
    for (const OptionDeclaration& option : Declarations)
        if (name == option.name || (option.alias && name == option.alias))
            return &option;
    return nullptr;
}

} // namespace

std::string UsageText()
{
    std::string text = "usage: zorbrun [options]\n"
                       "Runs the modules in the testbed: start-up, the page list, the keys, frames, shut-down.\n";
    // Built from the table Parse uses, so a new entry shows up here without further work.
    for (const OptionDeclaration& option : Declarations)
        text += UsageLine(option);
    return text + "Exit status: 0 done, 1 failed (--check-mods: some element did nothing), 2 usage error.\n";
}

Options Parse(const std::vector<std::string>& arguments, const std::string& defaultPluginDir)
{
    Options options;
    ParseState state;
    options.order = DefaultOrder();
    // The default folder stays in place until AddPluginDir replaces it.
    options.pluginDirs = {defaultPluginDir};
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The list must not begin with the program's name, which would be looked up as an option.
        const std::string& name = arguments[i];
        const OptionDeclaration* option = Find(name);
        if (!option)
            throw UsageError("unknown option \"" + name + "\"");
        // Checked before apply, where the next argument is read. Only its presence counts: in
        // "--mods --help" the folder is called "--help".
        if (option->value && i + 1 >= arguments.size())
            throw UsageError(name + " needs a value");
        // The increment consumes the value, so the loop goes on with the next option. For
        // "--frames 3 --text" i moves from 0 to 1 here and the loop continues at 2.
        option->apply(options, option->value ? arguments[++i] : std::string(), state);
        // Recorded even without --check-mods, which may still follow later on the line.
        if (option->session)
            options.sessionOptions.push_back(name);
    }
    CheckCombination(options);
    return options;
}

} // namespace zorbrun
