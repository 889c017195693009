#include "check_mods.h"
#include <iostream>

namespace zorbrun {

// The modules read in the order the launcher starts them, Tonewright before Laneward.
int CheckMods(const std::vector<std::string>& mods, fk::Edition edition)
{
    std::vector<std::string> roots;
    for (std::string root : mods) {
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        roots.push_back(root);
    }
    CModReport report;
    CheckTonewright(report, roots, edition);
    CheckLaneward(report, roots);
    return report.Print(std::cout, roots, {"Tonewright.xml", "Laneward.xml"});
}

} // namespace zorbrun
