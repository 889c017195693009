#include "check_mods.h"
#include <iostream>
#include "launcher/launcher.h"

namespace zorbrun {

namespace {

const std::function<void(const std::wstring& root)>* visiting = nullptr;

bool VisitMod(const wchar_t* root)
{
    (*visiting)(root);
    return true;
}

} // namespace

void ForEachModRoot(const std::function<void(const std::wstring& root)>& visit)
{
    visiting = &visit;
    ForEachMod(&VisitMod, 0, 0);
    visiting = nullptr;
}

namespace {

std::vector<std::string> NarrowRoots(testbed::Launcher& launcher)
{
    std::vector<std::string> roots;
    for (const std::wstring& root : launcher.ModRoots())
        roots.emplace_back(root.begin(), root.end());
    return roots;
}

} // namespace

std::vector<std::string> ModRootPaths(const std::vector<std::string>& mods)
{
    testbed::Launcher launcher("");
    for (const std::string& mod : mods)
        launcher.AddMod(mod);
    return NarrowRoots(launcher);
}

namespace {

// The mods are the launcher's, as a session has them; no module is loaded, only the Lua of the
// scripts. The modules read in the order the launcher starts them, Tonewright before Laneward.
// The mods' roots as the launcher has them.
std::vector<std::string> Check(CModReport& report, const std::vector<std::string>& mods, fk::Edition edition,
    const std::vector<std::string>& pluginDirs)
{
    testbed::Launcher launcher(pluginDirs);
    for (const std::string& mod : mods)
        launcher.AddMod(mod);
    CheckTonewright(report, edition);
    CheckLaneward(report);
    CheckScripts(report, launcher);
    return NarrowRoots(launcher);
}

} // namespace

int CheckMods(const std::vector<std::string>& mods, fk::Edition edition, const std::vector<std::string>& pluginDirs)
{
    CModReport report;
    const std::vector<std::string> roots = Check(report, mods, edition, pluginDirs);
    return report.Print(std::cout, roots, {"Tonewright.xml", "Laneward.xml"});
}

void PrintCheckLines(const std::vector<std::string>& mods, fk::Edition edition,
    const std::vector<std::string>& pluginDirs, const std::vector<std::string>& files)
{
    CModReport report;
    Check(report, mods, edition, pluginDirs);
    report.PrintFiles(std::cout, files);
    std::cout << std::flush;
}

} // namespace zorbrun
