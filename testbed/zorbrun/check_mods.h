#pragma once
// --check-mods: what each mod's Tonewright.xml and Laneward.xml did, read by the modules' own
// readers into models of the report's own, so the game is left as it is.
#include <functional>
#include <string>
#include <vector>
#include "forgekit/testbed.h"
#include "launcher/launcher.h"
#include "mod_report.h"

namespace zorbrun {

// Forgekit's walk over the active mods, as the modules have it: VISIT gets each mod's root.
void ForEachModRoot(const std::function<void(const std::wstring& root)>& visit);

// Tonewright's reading of every mod, on top of the running edition's interior music table.
void CheckTonewright(CModReport& report, fk::Edition edition);
// Laneward's reading of every mod.
void CheckLaneward(CModReport& report);

// Compiles every script a session would run with the Lua of LAUNCHER's plug-in folder: a line
// for each that does not compile.
void CheckScripts(CModReport& report, testbed::Launcher& launcher);

// Prints the report of both modules' readings and of the scripts, mod by mod in mod order; the
// exit status. The scripts are compiled by PLUGINDIR's Scriptwell.
int CheckMods(const std::vector<std::string>& mods, fk::Edition edition, const std::vector<std::string>& pluginDirs);
// The same report's lines of FILES only (paths as the report names them), in line order, with no
// summary; for --watch, after a change.
void PrintCheckLines(const std::vector<std::string>& mods, fk::Edition edition,
    const std::vector<std::string>& pluginDirs, const std::vector<std::string>& files);

// The mod folders as the launcher has them: without trailing slashes.
std::vector<std::string> ModRootPaths(const std::vector<std::string>& mods);

} // namespace zorbrun
