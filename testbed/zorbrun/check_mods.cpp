#include "check_mods.h"
#include <iostream>
#include "launcher.h"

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

// The mods are the launcher's, as a session has them; no module is loaded. The modules read in
// the order the launcher starts them, Tonewright before Laneward.
int CheckMods(const std::vector<std::string>& mods, fk::Edition edition)
{
    testbed::Launcher launcher("");
    std::vector<std::string> roots;
    for (const std::string& mod : mods)
        launcher.AddMod(mod);
    for (const std::wstring& root : launcher.ModRoots())
        roots.emplace_back(root.begin(), root.end());
    CModReport report;
    CheckTonewright(report, edition);
    CheckLaneward(report);
    return report.Print(std::cout, roots, {"Tonewright.xml", "Laneward.xml"});
}

} // namespace zorbrun
