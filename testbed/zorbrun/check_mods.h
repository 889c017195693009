#pragma once
// --check-mods: what each mod's Tonewright.xml and Laneward.xml did, read by the modules' own
// readers into models of the report's own, so the game is left as it is.
#include <functional>
#include <string>
#include <vector>
#include "forgekit/testbed.h"
#include "mod_report.h"

namespace zorbrun {

// Forgekit's walk over the active mods, as the modules have it: VISIT gets each mod's root.
void ForEachModRoot(const std::function<void(const std::wstring& root)>& visit);

// Tonewright's reading of every mod, on top of the running edition's interior music table.
void CheckTonewright(CModReport& report, fk::Edition edition);
// Laneward's reading of every mod.
void CheckLaneward(CModReport& report);

// Prints the report of both modules' readings, mod by mod in mod order; the exit status.
int CheckMods(const std::vector<std::string>& mods, fk::Edition edition);

} // namespace zorbrun
