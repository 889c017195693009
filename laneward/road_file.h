#pragma once
// ForEachMod's callback: reads the mod's Laneward.xml, if it has one, into the model.
bool ReadModRoadFile(const wchar_t* root);
