#pragma once
// ForEachMod's callback: reads the mod's Tonewright.xml, if it has one, into the model.
bool ReadModAudioFile(const wchar_t* root);
