#pragma once
// Message 0: reads every mod's Laneward.xml, then patches the game's traffic code.
int InstallTrafficPatches(void* data);
