// zorbrun: runs the modules in the testbed the way the launcher and a game session would.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include "check_mods.h"
#include "forgekit/game.h"
#include "forgekit/printable.h"
#include "forgekit/render.h"
#include "forgekit/world.h"
#include "frame/host.h"
#include "launcher/launcher.h"
#include "options.h"
#include "renderer/rasteriser.h"
#include "host/traffic_probe.h"
#include "watch.h"

namespace {

// The modules this project ships, in the build's own list.
const std::vector<std::string> Deliverables = [] {
    std::vector<std::string> names;
    std::stringstream list(ZORB_DELIVERABLES);
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(name);
    return names;
}();

// "A, B, C or D".
std::string DeliverablesInWords()
{
    std::string words;
    for (size_t i = 0; i < Deliverables.size(); ++i)
        words += (i == 0 ? "" : i + 1 == Deliverables.size() ? " or " : ", ") + Deliverables[i];
    return words;
}

// Takes each wchar_t as one code point and writes it in one to four bytes. U+00E9, for example,
// falls in the two-byte range: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text) {
        const auto c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Paths are looked at without throwing: a folder that cannot be searched (no permission, a
// symbolic link loop) counts as not there.
bool IsFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The plug-in folders as a message names them: "A", or "A, B".
std::string FolderList(const std::vector<std::string>& dirs)
{
    std::string list;
    for (const std::string& dir : dirs)
        list += (list.empty() ? "" : ", ") + dir;
    return list;
}

bool InAFolder(const std::vector<std::string>& dirs, const std::string& name)
{
    return std::any_of(
        dirs.begin(), dirs.end(), [&](const std::string& dir) { return IsFile(dir + "/" + name + ".zorb"); });
}

std::vector<std::string> BuiltModules(const std::vector<std::string>& dirs)
{
    for (const std::string& dir : dirs)
        if (!IsFolder(dir))
            throw zorbrun::UsageError("no plug-in folder " + dir);
    std::vector<std::string> found;
    for (const std::string& name : Deliverables)
        if (InAFolder(dirs, name))
            found.push_back(name);
    if (found.empty())
        throw zorbrun::UsageError("no module of " + DeliverablesInWords() + " in " + FolderList(dirs));
    return found;
}

void CheckModulesExist(const zorbrun::Options& options)
{
    for (const std::string& name : options.load)
        if (!InAFolder(options.pluginDirs, name))
            throw zorbrun::UsageError("no module " + name + " in " + FolderList(options.pluginDirs));
}

void CheckModsExist(const zorbrun::Options& options)
{
    for (const std::string& mod : options.mods)
        if (!IsFolder(mod))
            throw zorbrun::UsageError("no mod folder " + mod);
}

// A name without ".zorb" comes back whole: rfind then gives npos, and substr up to npos takes the
// entire text.
std::string ModuleName(const std::string& file)
{
    return file.substr(0, file.rfind(".zorb"));
}

// One line a patch: MODULE KIND 0xADDRESS LENGTH BYTES, the bytes as they are now.
void PrintPatches()
{
    for (const fk::PatchRecord& patch : fk::Patches()) {
        std::printf("%s %s 0x%08X %u ", ModuleName(patch.module).c_str(), fk::PatchKindName(patch.kind), patch.site,
            patch.length);
        const auto* bytes = static_cast<const uint8_t*>(host::Ptr(patch.site));
        for (uint32_t i = 0; i < patch.length; ++i)
            std::printf("%02X", bytes[i]);
        std::printf("\n");
    }
    std::fflush(stdout);
}

// One line a query: what Laneward's patched traffic code does there.
void PrintTraffic(const std::vector<zorbrun::TrafficQuery>& queries)
{
    for (const zorbrun::TrafficQuery& query : queries) {
        testbed::TrafficAnswer answer {};
        try {
            answer = testbed::ProbeTraffic(query.level, query.road, query.intersection);
        } catch (const testbed::ProbeError& error) {
            throw zorbrun::UsageError(std::string("--traffic: ") + error.what());
        }
        float tolerance = 0.0f;
        std::memcpy(&tolerance, &answer.toleranceBits, sizeof tolerance);
        char number[32];
        *std::to_chars(number, number + sizeof number - 1, tolerance).ptr = '\0';
        std::printf("%s, road \"%s\", intersection \"%s\": ground snapping %s, U-turn tolerance %s\n",
            zorbrun::LevelName(query.level).c_str(), query.road.c_str(), query.intersection.c_str(),
            answer.snapping ? "on" : "off", number);
    }
    std::fflush(stdout);
}

// What each loaded module's reporter received since the last call, on the error stream: the
// modules report nothing else, so a mod author sees it here.
class CReporterEcho {
public:
    explicit CReporterEcho(const std::vector<std::string>& modules) : modules_(modules), echoed_(modules.size()) { }

    void Echo()
    {
        for (size_t i = 0; i < modules_.size(); ++i) {
            const fk::ReporterState* state = fk::FindReporter(modules_[i] + ".zorb");
            for (; state && echoed_[i] < state->failures.size(); ++echoed_[i])
                std::cerr << "zorbrun: " << modules_[i] << " reported: " << fk::Printable(state->failures[echoed_[i]])
                          << "\n";
        }
    }

private:
    const std::vector<std::string>& modules_;
    std::vector<size_t> echoed_;
};

// The page text is the overlay pass's page text (a drop shadow draws the same text again;
// screen labels come after it).
std::wstring ShownText()
{
    return fk::OverlayPageText(fk::DrawCalls());
}

// The last frame's calls, drawn into a picture of the display.
void WritePicture(const std::string& file, const renderer::Backdrop& backdrop)
{
    const renderer::Image image = renderer::Rasterise(
        fk::DrawCalls(), fk::DisplayWidthPixels(), fk::DisplayHeightPixels(), fk::MainCamera(), backdrop);
    renderer::WritePng(image, file);
}

// A world file that is refused is a usage error: zorbrun names the file, line and field.
void LoadWorld(const std::string& path)
{
    if (path.empty())
        return;
    try {
        fk::LoadWorld(path);
    } catch (const fk::WorldError& error) {
        throw zorbrun::UsageError(error.what());
    }
}

// After every step of a session: the references each mod's Lua registry holds.
void PrintReferences(const testbed::Launcher& launcher, const zorbrun::SessionStep& step)
{
    for (const auto& [mod, state] : launcher.ScriptStates()) {
        const int references = launcher.RegistryReferences(state);
        std::printf("after %s: the Lua registry of %s holds %d reference%s\n", zorbrun::StepName(step).c_str(),
            mod.c_str(), references, references == 1 ? "" : "s");
    }
    std::fflush(stdout);
}

// Each frame as the game draws it, the keys of its turn pressed first; the page text and the
// picture show the last frame.
void RunFrames(testbed::Launcher& launcher, const zorbrun::Options& options)
{
    const size_t frames = std::max(static_cast<size_t>(options.frames), options.keys.size());
    for (size_t frame = 0; frame < frames; ++frame) {
        if (frame < options.keys.size())
            for (const std::string& key : options.keys[frame])
                launcher.Key(key == "T" ? testbed::KeyT : testbed::KeyR);
        fk::ClearDrawCalls();
        launcher.Frame();
    }
    for (const std::string& error : fk::DrawErrors())
        std::cerr << "zorbrun: drawing error: " << error << "\n";
    if (options.text)
        std::cout << Utf8(ShownText()) << std::flush;
    if (!options.png.empty())
        WritePicture(options.png, options.backdrop);
}

// Without Peerglass a page script fails on its first AddDebugMode, an error that reads as the
// script's own; the author is told once what is missing. A script that only tests for the
// function, or calls it in code that has not run, fails nothing and is told nothing.
void NoteMissingPeerglass(testbed::Launcher& launcher)
{
    if (launcher.Find("Peerglass"))
        return;
    for (const std::string& error : launcher.ScriptErrors())
        if (error.find("global 'AddDebugMode'") != std::string::npos) {
            std::cerr << "zorbrun: scripts call AddDebugMode, which Peerglass gives; Peerglass is not loaded\n";
            return;
        }
}

void RunStep(testbed::Launcher& launcher, const zorbrun::Options& options, const zorbrun::SessionStep& step)
{
    using Kind = zorbrun::SessionStep::Kind;
    if (step.kind == Kind::Scripts) {
        launcher.RunScripts();
        NoteMissingPeerglass(launcher);
    } else if (step.kind == Kind::Frames)
        RunFrames(launcher, options);
    else if (step.message == 0)
        launcher.SendLoad();
    else if (step.message == 2)
        launcher.SendLauncher();
    else if (step.message == 25)
        launcher.BuildPages();
    else if (step.message == 29)
        launcher.Stop();
    else
        launcher.Send(step.message, nullptr);
}

// The steps of --order. The patches and traffic lines follow the start-up steps (0, 2 and the
// scripts) that lead the order.
void RunSession(testbed::Launcher& launcher, const zorbrun::Options& options)
{
    using Kind = zorbrun::SessionStep::Kind;
    launcher.WriteHostSites();
    bool startedUp = false;
    const auto afterStartUp = [&] {
        if (startedUp)
            return;
        startedUp = true;
        if (options.patches)
            PrintPatches();
        PrintTraffic(options.traffic);
    };
    CReporterEcho reporters(options.load);
    for (const zorbrun::SessionStep& step : options.order) {
        const bool startUp
            = step.kind == Kind::Scripts || (step.kind == Kind::Message && (step.message == 0 || step.message == 2));
        if (!startUp)
            afterStartUp();
        RunStep(launcher, options, step);
        reporters.Echo();
        if (options.references)
            PrintReferences(launcher, step);
    }
    afterStartUp();
}

// One session: the modules loaded, the steps run, the modules unloaded.
void RunOnce(zorbrun::Options options)
{
    if (options.load.empty())
        options.load = BuiltModules(options.pluginDirs);
    CheckModulesExist(options);
    LoadWorld(options.world);
    CheckModsExist(options);
    if (!options.traffic.empty()
        && std::find(options.load.begin(), options.load.end(), "Laneward") == options.load.end())
        throw zorbrun::UsageError("--traffic needs Laneward among the loaded modules");
    fk::SetEdition(options.edition);
    if (options.levels)
        fk::SetLevelCount(*options.levels);
    if (options.size)
        fk::SetDisplaySize(options.size->width, options.size->height);
    testbed::Launcher launcher(options.pluginDirs);
    for (const std::string& hack : options.hacks)
        launcher.DeclareHack(hack);
    for (const std::string& mod : options.mods)
        launcher.AddMod(mod);
    if (options.unsafeScriptLibraries)
        launcher.GiveScriptsUnsafeLibraries();
    launcher.Load(options.load);
    if (const std::string missing = launcher.MissingRequirement(); !missing.empty())
        throw testbed::LaunchError(missing + ": load it too (--load), or name it with --hack");
    for (const auto& set : options.settings) {
        try {
            const std::string warning = launcher.Set(set.module, set.setting, set.value);
            if (!warning.empty())
                std::cerr << "zorbrun: warning: " << warning << "\n";
        } catch (const std::invalid_argument& error) {
            throw zorbrun::UsageError(error.what());
        }
    }
    RunSession(launcher, options);
    launcher.Shutdown();
}

// What one session leaves in the testbed, cleared before the next of --watch.
void ClearTestbed()
{
    fk::ClearDrawCalls();
    fk::ResetRenderer();
    fk::ClearWorld();
    fk::ClearStore();
}

int Run(const zorbrun::Options& options)
{
    if (options.help) {
        std::cout << zorbrun::UsageText();
        return 0;
    }
    if (options.checkMods) {
        LoadWorld(options.world);
        CheckModsExist(options);
        fk::SetEdition(options.edition);
        return zorbrun::CheckMods(options.mods, options.edition, options.pluginDirs);
    }
    if (options.watch)
        return zorbrun::Watch(options, [&] {
            ClearTestbed();
            RunOnce(options);
        });
    RunOnce(options);
    return 0;
}

} // namespace

// Turns the way a run ends into the exit status. Handlers are tried in order, so the one for
// UsageError stands first and gives 2, while other standard exceptions give 1. Messages pass
// through Printable because they can quote text from the command line or from files.
int main(int argc, char** argv)
{
    try {
        return Run(zorbrun::Parse(std::vector<std::string>(argv + 1, argv + argc), ZORB_DEFAULT_PLUGIN_DIR));
    } catch (const zorbrun::UsageError& error) {
        std::cerr << "zorbrun: " << fk::Printable(error.what()) << "\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "zorbrun: " << fk::Printable(error.what()) << "\n";
        return 1;
    }
}
