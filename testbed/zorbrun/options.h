#pragma once
// zorbrun's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "forgekit/testbed.h"
#include "renderer/rasteriser.h"

namespace zorbrun {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SettingOverride {
    std::string module;
    std::string setting;
    std::string value;
};

// A level, a road name and an intersection name whose traffic behaviour is printed.
struct TrafficQuery {
    int32_t level;
    std::string road;
    std::string intersection;
};

// One step of a session: a launcher message, the mods' scripts (message 37 with each Lua state
// and the scripts run in it) or the frames with their keys.
struct SessionStep {
    enum class Kind { Message, Scripts, Frames } kind;
    int32_t message; // the message number of a Message step
};

struct DisplaySize {
    uint32_t width;
    uint32_t height;
};

struct Options {
    // The plug-in folders, searched in order; the build's alone unless --plugins gives them.
    std::vector<std::string> pluginDirs;
    std::vector<std::string> load; // empty: every built module
    fk::Edition edition = fk::Edition::English;
    std::vector<SettingOverride> settings;
    std::vector<std::string> hacks;             // hacks loaded without being modules here
    std::vector<std::string> mods;              // mod root folders, in mod order
    std::vector<std::vector<std::string>> keys; // the key presses before each frame, in turn
    std::vector<SessionStep> order;             // the session's steps, in order
    bool references = false;                    // print the Lua registry references after every step
    bool unsafeScriptLibraries = false;         // Lua's full standard library for the mods' scripts
    bool text = false;
    bool patches = false;
    std::optional<uint32_t> levels; // the level count Tallyman reports
    std::string png;                // empty: no picture
    renderer::Backdrop backdrop;    // what the picture shows behind the frame
    int frames = 1;
    std::optional<DisplaySize> size; // unset: the testbed's display
    std::string world;               // a world file; empty: the empty world
    std::vector<TrafficQuery> traffic;
    bool checkMods = false;                  // report what each mod file did instead of running a session
    bool watch = false;                      // run the session again after each change of the mods or the world
    std::vector<std::string> sessionOptions; // the options given that only a session uses
    bool help = false;
};

// The game's own order: 0, 2, the scripts, 25, the frames, 29.
std::vector<SessionStep> DefaultOrder();
// The name of a step as --order and the references lines write it.
std::string StepName(const SessionStep& step);

// The usage text of --help: every option with its help line, from the options' declarations.
std::string UsageText();

// Throws UsageError naming what is wrong.
Options Parse(const std::vector<std::string>& arguments, const std::string& defaultPluginDir);

} // namespace zorbrun
