#pragma once
// Message 0: reads every mod's file, then points the game at Tonewright's interior table and
// applies the loudness and sampling-rate patches the mods asked for.
int InstallAudioPatches(void* data);
